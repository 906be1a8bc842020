#include "answerband.h"

#include "answerkey.h"
#include "controlparts.h"
#include "examlayout.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

const QColor Yellow(255, 255, 0);
constexpr int TabsPerRow = 13;

// The circle-mark icon holds 32 x 32 in 16 colours, 16 x 16, then 32 x 32 in
// 256 colours: the last 32 x 32 image is the finest. On a screen scaled
// above 100 % the same circle drawn at 64 x 64 is shown instead, at half its
// pixel size, so it stays as crisp as the text around it: exact at 200 %,
// smoothly reduced in between.
QPixmap circleMark(qreal devicePixelRatio)
{
    if (devicePixelRatio > 1.0) {
        QPixmap fine(u":/maru@2x.png"_s);
        fine.setDevicePixelRatio(2.0);
        return fine;
    }
    QImageReader reader(u":/maru.ico"_s);
    QImage finest;
    for (int i = 0; i < reader.imageCount(); ++i) {
        reader.jumpToImage(i);
        const QImage image = reader.read();
        if (image.size() == QSize(32, 32))
            finest = image;
    }
    return QPixmap::fromImage(finest);
}

// Label3(k), the "答え" label of typed item n: k counts from 0 in item order,
// and only item 16 gives up its index. Items 1 to 15 are k = n - 1, items 17
// to 39 are k = n - 2, so the later ticked items leave gaps: 26 (item 28) and
// 29 to 32 (items 31 to 34).
int answerLabelIndex(int item)
{
    return item <= 15 ? item - 1 : item - 2;
}

} // namespace

AnswerBand::AnswerBand(QWidget *parent)
    : MultiRowTabWidget(TabsPerRow, parent)
{
    using namespace ExamLayout;

    setObjectName(Window::AnswerTabs.name.toString());
    setGeometry(toPixels(Window::AnswerTabs));
    setTabHeight(twipsToPixels(TabHeight));
    makeOpaque(this, Yellow);

    // The window is not on a screen yet; the application's ratio is the
    // largest of its screens'.
    const QPixmap mark = circleMark(qApp->devicePixelRatio());
    m_marks.resize(AnswerKey::ItemCount);

    for (const ExamItem &item : AnswerKey::items()) {
        const int n = item.number;
        QWidget *page = addTab(item.tabCaption);

        QLabel *circle = makeLabel(page, arrayElement(CircleMark.name, n), QString(),
                                   toPixels(CircleMark));
        circle->setPixmap(mark);
        // Read out only while shown, like the mark itself.
        circle->setAccessibleName(u"正解"_s);
        circle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        circle->setVisible(false);
        m_marks[n - 1] = circle;

        if (item.kind == ItemKind::TypedAnswer)
            addTypedItemControls(page, n, item.tabCaption);
        else
            addCheckBoxGroup(page, n, item.tabCaption, item.boxCount, item.group);
    }

    connect(this, &MultiRowTabWidget::currentChanged, this, &AnswerBand::followWithFocus);
}

AnswerBand::~AnswerBand() = default;

void AnswerBand::addTypedItemControls(QWidget *page, int item, const QString &caption)
{
    using namespace ExamLayout;

    QLabel *answer = makeLabel(page, arrayElement(AnswerLabel.name, answerLabelIndex(item)),
                               u"答え"_s, toPixels(AnswerLabel));
    makeOpaque(answer, palette().color(QPalette::Button));

    auto *box = new QLineEdit(page);
    box->setObjectName(arrayElement(AnswerBox.name, item));
    Placement place = AnswerBox;
    if (std::find(NarrowAnswerBoxItems.begin(), NarrowAnswerBoxItems.end(), item)
        != NarrowAnswerBoxItems.end())
        place.width = NarrowAnswerBoxWidth;
    box->setGeometry(toPixels(place));
    // Any answer of any length is taken as typed or pasted; the marking
    // judges it.
    box->setMaxLength(std::numeric_limits<int>::max());
    box->setAccessibleName(u"%1 の答え"_s.arg(caption));
    m_answers.insert(item, box);
}

void AnswerBand::addCheckBoxGroup(QWidget *page, int item, const QString &caption, int boxCount,
                                  const QString &group)
{
    using namespace ExamLayout;

    const auto frame = std::find_if(Frames.begin(), Frames.end(),
                                    [item](const FramePlacement &f) { return f.item == item; });
    Q_ASSERT(frame != Frames.end());

    auto *groupBox = new QGroupBox(u"答え"_s, page);
    groupBox->setObjectName(frame->name.toString());
    groupBox->setAccessibleName(u"%1 の答え"_s.arg(caption));
    groupBox->setGeometry(toPixels({frame->name, frame->left, FrameTop, frame->width, FrameHeight}));
    makeOpaque(groupBox, palette().color(QPalette::Button));

    QVector<QCheckBox *> boxes;
    for (int i = 1; i <= boxCount; ++i) {
        // ① is U+2460; the rest follow in order.
        const QString number(QChar(0x2460 + i - 1));
        auto *box = new QCheckBox(number, groupBox);
        box->setObjectName(arrayElement(group, i));
        box->setAccessibleName(u"%1 %2"_s.arg(caption, number));
        box->setGeometry(toPixels({{}, frame->boxLefts[i - 1], BoxTop, frame->boxWidth, BoxHeight}));
        boxes << box;
    }
    m_boxes.insert(item, boxes);
}

QList<QWidget *> AnswerBand::checkBoxes() const
{
    QList<QWidget *> all;
    for (const QVector<QCheckBox *> &group : m_boxes)
        all.append(QList<QWidget *>(group.begin(), group.end()));
    return all;
}

QWidget *AnswerBand::firstInput(int item) const
{
    if (QLineEdit *box = m_answers.value(item))
        return box;
    const QVector<QCheckBox *> boxes = m_boxes.value(item);
    return boxes.isEmpty() ? nullptr : boxes.first();
}

void AnswerBand::followWithFocus(int index)
{
    // The page switch has already moved the focus off the page it hid and
    // onto the new one, to whatever was focused there last; from a page, the
    // student lands on the item's input itself. On the strip the focus
    // stays, so the arrow keys keep walking the tabs.
    QWidget *focused = QApplication::focusWidget();
    QWidget *newPage = page(index);
    if (!focused || !newPage || !newPage->isAncestorOf(focused))
        return;
    if (QWidget *input = firstInput(index + 1))
        input->setFocus(Qt::TabFocusReason);
}

QString AnswerBand::answerText(int item) const
{
    const QLineEdit *box = m_answers.value(item);
    Q_ASSERT_X(box, "answerText", "Text has no element for this item");
    return box ? box->text() : QString();
}

int AnswerBand::boxValue(int item, int box) const
{
    const QVector<QCheckBox *> boxes = m_boxes.value(item);
    Q_ASSERT_X(box >= 1 && box <= boxes.size(), "boxValue", "no such check box");
    return box >= 1 && box <= boxes.size() && boxes.at(box - 1)->isChecked() ? 1 : 0;
}

void AnswerBand::setMarkVisible(int item, bool visible)
{
    m_marks.at(item - 1)->setVisible(visible);
}
