#pragma once

// frmヘルプ, "バージョン情報": the help document in a text box that fills
// the window. The file particulars are read from the installation when the
// window is made, so they are true for the machine it runs on. Placed where
// the window system puts new windows; the registry makes it when it is asked
// for and discards it when it is closed.

#include "textboxwindow.h"

struct Installation;

class HelpWindow : public TextBoxWindow
{
    Q_OBJECT

public:
    explicit HelpWindow(const Installation &installation, QWidget *parent = nullptr);
};
