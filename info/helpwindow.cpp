#include "helpwindow.h"

#include "twips.h"
#include "helpdocument.h"

using namespace Qt::StringLiterals;

namespace {

constexpr Placement TextBox{u"RichTextBox1", 0, 0, 11895, 8655};

} // namespace

HelpWindow::HelpWindow(const Installation &installation, QWidget *parent)
    : TextBoxWindow(u"frmヘルプ"_s, u"バージョン情報"_s, TextBox, u"ソフトの説明"_s,
                    HelpDocument::text(installation), parent)
{
}
