#include "examwindow.h"

#include "answerkey.h"
#include "examlayout.h"
#include "fonts.h"
#include "multirowtabwidget.h"
#include "questionview.h"
#include "soundcues.h"
#include "soundplayer.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QColor Pink(255, 128, 255);
const QColor Yellow(255, 255, 0);

// The client area: the wallpaper drawn unscaled from the top-left corner.
class Wallpaper : public QWidget
{
public:
    explicit Wallpaper(QWidget *parent)
        : QWidget(parent)
        , m_picture(u":/background.gif"_s)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().button());
        painter.drawPixmap(0, 0, m_picture);
    }

private:
    QPixmap m_picture;
};

// The circle-mark icon holds 32 x 32 in 16 colours, 16 x 16, then 32 x 32 in
// 256 colours: the last 32 x 32 image is the finest.
QPixmap circleMark()
{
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

QLabel *label(QWidget *parent, QStringView name, const QString &caption, const QRect &place)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name.toString());
    label->setGeometry(place);
    return label;
}

void makeOpaque(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The opaque pink labels of the left column, in bold; later ones lie over
// earlier ones.
QLabel *leftColumnLabel(QWidget *parent, QStringView name, const QString &caption, qreal pointSize,
                        Qt::Alignment alignment)
{
    QLabel *pink = label(parent, name, caption, ExamLayout::placeOf(ExamLayout::Window, name));
    pink->setFont(gothicFont(pointSize, true));
    pink->setAlignment(alignment | Qt::AlignVCenter);
    makeOpaque(pink, Pink);
    return pink;
}

QPushButton *button(QWidget *parent, QStringView name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name.toString());
    button->setGeometry(ExamLayout::placeOf(ExamLayout::Window, name));
    button->setFont(gothicFont(9, true));
    button->setAutoDefault(false);
    return button;
}

// A picture box: the picture unscaled from its top-left corner, clipped.
QLabel *pictureBox(QWidget *parent, QStringView name, const QString &resource, const QRect &place)
{
    auto *box = label(parent, name, QString(), place);
    box->setPixmap(QPixmap(resource));
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return box;
}

QString arrayElement(QStringView array, int index)
{
    return u"%1(%2)"_s.arg(array).arg(index);
}

// Label3(k): the "答え" labels are numbered without the ticked items.
int answerLabelIndex(int item)
{
    return item <= 15 ? item - 1 : item - 2;
}

} // namespace

QString ExamWindow::questionDocumentPath()
{
    return QStringLiteral(MAVO_QUESTION_DOCUMENT);
}

ExamWindow::ExamWindow(ExamWindows &windows, QWidget *parent)
    : ExamWindow(windows, systemClock(), GetAppFolder(), questionDocumentPath(), parent)
{
}

ExamWindow::ExamWindow(ExamWindows &windows, ClockSource now, const QString &appFolder,
                       const QString &questionDocument, QWidget *parent)
    : QMainWindow(parent)
    , m_events(*this, windows, std::move(now), appFolder)
{
    setObjectName(u"frmMavo"_s);
    setWindowTitle(u"問題 （Mavo）"_s);
    setFont(gothicFont(9));

    auto *client = new Wallpaper(this);
    client->setFixedSize(twipsToPixels(ExamLayout::ClientWidth),
                         twipsToPixels(ExamLayout::ClientHeight));
    setCentralWidget(client);

    m_timer = new QTimer(this);
    m_timer->setObjectName(u"tmr時間"_s);
    m_timer->setInterval(1000);

    m_player = new SoundPlayer(this);

    buildLeftColumn(client);
    buildQuestionTabs(client, questionDocument);
    buildAnswerTabs(client);
    buildMenus();
    connectEvents();
    setKeyboardOrder();

    // The client area never changes size; neither does the window.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

ExamWindow::~ExamWindow() = default;

void ExamWindow::buildLeftColumn(QWidget *client)
{
    m_start = button(client, u"cmdスタート", u"スタート"_s);

    // "あと", then a blank stretch that lbl秒 covers, then "分".
    leftColumnLabel(client, u"Label1", u"あと　 　　分"_s, 12, Qt::AlignRight);
    m_time = leftColumnLabel(client, u"lbl秒", QString(), 14.25, Qt::AlignHCenter);

    m_score = button(client, u"cmd得点", u"得　点"_s);

    // A fixed note on the wallpaper, with no background of its own.
    auto *average = label(client, u"Label4", u"（平均 73,68 点）"_s,
                          ExamLayout::placeOf(ExamLayout::Window, u"Label4"));
    average->setFont(gothicFont(9, true));

    // The score stands left of the unit "点", on top of it.
    leftColumnLabel(client, u"Label2", u"点"_s, 14.25, Qt::AlignRight);
    m_scoreLabel = leftColumnLabel(client, u"lbl得点", QString(), 14.25, Qt::AlignLeft);

    m_passRate = button(client, u"cmd合格率", u"合格率"_s);
}

void ExamWindow::buildQuestionTabs(QWidget *client, const QString &questionDocument)
{
    using ExamLayout::placeOf;

    m_questionTabs = new MultiRowTabWidget(3, client);
    m_questionTabs->setObjectName(u"SSTab1"_s);
    m_questionTabs->setGeometry(placeOf(ExamLayout::Window, u"SSTab1"));
    m_questionTabs->setTabHeight(twipsToPixels(ExamLayout::TabHeight));
    makeOpaque(m_questionTabs, palette().color(QPalette::Button));

    QWidget *paper = m_questionTabs->addTab(u"問 題"_s);
    QWidget *figure1 = m_questionTabs->addTab(u"図 １"_s);
    QWidget *figure2 = m_questionTabs->addTab(u"図 ２"_s);

    m_questionView = new QuestionView(questionDocument, paper);
    m_questionView->setGeometry(placeOf(ExamLayout::QuestionTab, u"Scriptlet1"));

    pictureBox(figure1, u"Picture1", u":/figure1.gif"_s,
               placeOf(ExamLayout::QuestionTab, u"Picture1"));
    pictureBox(figure2, u"Picture2", u":/figure2.gif"_s,
               placeOf(ExamLayout::QuestionTab, u"Picture2"));
}

void ExamWindow::buildAnswerTabs(QWidget *client)
{
    using namespace ExamLayout;

    m_answerTabs = new MultiRowTabWidget(13, client);
    m_answerTabs->setObjectName(u"SSTab2"_s);
    m_answerTabs->setGeometry(placeOf(Window, u"SSTab2"));
    m_answerTabs->setTabHeight(twipsToPixels(TabHeight));
    makeOpaque(m_answerTabs, Yellow);

    const QPixmap mark = circleMark();
    m_marks.resize(AnswerKey::ItemCount);

    for (const ExamItem &item : AnswerKey::items()) {
        const int n = item.number;
        QWidget *page = m_answerTabs->addTab(item.tabCaption);

        QLabel *circle = label(page, {}, QString(), toPixels(CircleMark));
        circle->setObjectName(arrayElement(CircleMark.name, n));
        circle->setPixmap(mark);
        circle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        circle->setVisible(false);
        m_marks[n - 1] = circle;

        if (item.kind == ItemKind::TypedAnswer) {
            QLabel *answer = label(page, {}, u"答え"_s, toPixels(AnswerLabel));
            answer->setObjectName(arrayElement(AnswerLabel.name, answerLabelIndex(n)));
            makeOpaque(answer, palette().color(QPalette::Button));

            auto *box = new QLineEdit(page);
            box->setObjectName(arrayElement(AnswerBox.name, n));
            Placement place = AnswerBox;
            if (std::find(NarrowAnswerBoxItems.begin(), NarrowAnswerBoxItems.end(), n)
                != NarrowAnswerBoxItems.end())
                place.width = NarrowAnswerBoxWidth;
            box->setGeometry(toPixels(place));
            m_answers.insert(n, box);
            continue;
        }

        for (const FramePlacement &frame : Frames) {
            if (frame.item != n)
                continue;
            auto *group = new QGroupBox(u"答え"_s, page);
            group->setObjectName(frame.name.toString());
            group->setGeometry(toPixels({frame.name, frame.left, FrameTop, frame.width, FrameHeight}));
            makeOpaque(group, palette().color(QPalette::Button));

            QVector<QCheckBox *> boxes;
            for (int i = 1; i <= item.boxCount; ++i) {
                // ① is U+2460; the rest follow in order.
                auto *box = new QCheckBox(QString(QChar(0x2460 + i - 1)), group);
                box->setObjectName(arrayElement(item.group, i));
                box->setGeometry(toPixels({{}, frame.boxLefts[i - 1], BoxTop, frame.boxWidth, BoxHeight}));
                boxes << box;
            }
            m_boxes.insert(n, boxes);
        }
    }
}

void ExamWindow::buildMenus()
{
    QMenu *game = menuBar()->addMenu(u"ゲーム(&G)"_s);
    game->setObjectName(u"mnuGame"_s);
    QAction *exit = game->addAction(u"終了(&Q)"_s);
    exit->setObjectName(u"mnuExit"_s);

    QMenu *help = menuBar()->addMenu(u"ヘルプ(&H)"_s);
    help->setObjectName(u"mnuHelp"_s);
    QAction *about = help->addAction(u"バージョン情報(&A)"_s);
    about->setObjectName(u"mnuAbout"_s);
}

void ExamWindow::connectEvents()
{
    const auto on = [this](ExamEvent event) { return [this, event] { m_events.handle(event); }; };

    connect(m_start, &QPushButton::clicked, this, on(ExamEvent::StartClicked));
    connect(m_timer, &QTimer::timeout, this, on(ExamEvent::TimerTick));
    connect(m_score, &QPushButton::clicked, this, on(ExamEvent::ScoreClicked));
    connect(m_passRate, &QPushButton::clicked, this, on(ExamEvent::PassRateClicked));
    connect(m_questionView, &QuestionView::customEventRaised, this, on(ExamEvent::ScriptletEvent));
    connect(findChild<QAction *>(u"mnuAbout"_s), &QAction::triggered, this,
            on(ExamEvent::AboutChosen));
    connect(findChild<QAction *>(u"mnuExit"_s), &QAction::triggered, this,
            on(ExamEvent::ExitChosen));
}

void ExamWindow::setKeyboardOrder()
{
    // The answer boxes in item order, then the containers, the buttons and
    // the question paper; focus starts in Text(1).
    QWidget *previous = nullptr;
    const auto follow = [&previous](QWidget *next) {
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    };
    for (QLineEdit *box : std::as_const(m_answers))
        follow(box);
    follow(m_questionTabs);
    follow(m_answerTabs);
    follow(m_start);
    follow(m_score);
    follow(m_passRate);
    follow(m_questionView);

    m_answers.value(1)->setFocus();
}

void ExamWindow::setStartEnabled(bool enabled)
{
    m_start->setEnabled(enabled);
}

void ExamWindow::setTimerEnabled(bool enabled)
{
    if (enabled)
        m_timer->start();
    else
        m_timer->stop();
}

void ExamWindow::setTimeCaption(const QString &caption)
{
    m_time->setText(caption);
}

QString ExamWindow::timeCaption() const
{
    return m_time->text();
}

void ExamWindow::setScoreCaption(const QString &caption)
{
    // The score label sizes itself to its caption from its fixed left edge.
    const QRect place = ExamLayout::placeOf(ExamLayout::Window, u"lbl得点");
    m_scoreLabel->setText(caption);
    const int width = caption.isEmpty() ? place.width()
                                        : m_scoreLabel->fontMetrics().horizontalAdvance(caption);
    m_scoreLabel->setGeometry(place.left(), place.top(), width, place.height());
}

QString ExamWindow::scoreCaption() const
{
    return m_scoreLabel->text();
}

QString ExamWindow::answerText(int item) const
{
    const QLineEdit *box = m_answers.value(item);
    Q_ASSERT_X(box, "answerText", "Text has no element for this item");
    return box ? box->text() : QString();
}

int ExamWindow::boxValue(int item, int box) const
{
    const QVector<QCheckBox *> boxes = m_boxes.value(item);
    Q_ASSERT_X(box >= 1 && box <= boxes.size(), "boxValue", "no such check box");
    return box >= 1 && box <= boxes.size() && boxes.at(box - 1)->isChecked() ? 1 : 0;
}

void ExamWindow::setMarkVisible(int item, bool visible)
{
    // On a tab that is not selected the flag waits until the tab is shown.
    m_marks.at(item - 1)->setVisible(visible);
}

void ExamWindow::setPlayerFileName(const QString &fileName)
{
    m_player->setFileName(fileName);
}

void ExamWindow::sendPlayerCommand(const QString &command)
{
    m_player->command(command);
}
