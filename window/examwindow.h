#pragma once

// frmMavo, the exam window, and the map of the program:
//
//   ExamWindow (window/)   widgets, laid out from ExamLayout; implements
//        |                 ExamControls over them and turns clicks, ticks,
//        |                 menu commands and the paper's script event into
//        v                 ExamEvent values
//   ExamEvents (exam/)     routes each event to its operation: the clock,
//                          the marking, the sound cues, the pass-line band
//   WindowRegistry         keeps one instance of every window (ExamWindows)
//
// The state of an attempt lives in the widgets: answers in the answer boxes
// and check boxes, the time in lbl秒, the score in lbl得点.

#include "examcontrols.h"
#include "examevents.h"

#include <QMainWindow>
#include <QMap>
#include <QVector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class MultiRowTabWidget;
class QuestionView;
class SoundPlayer;

class ExamWindow : public QMainWindow, public ExamControls
{
    Q_OBJECT

public:
    // The question paper comes from its fixed path, the time from the
    // system clock, the chime from the program's folder.
    explicit ExamWindow(ExamWindows &windows, QWidget *parent = nullptr);
    ExamWindow(ExamWindows &windows, ClockSource now, const QString &appFolder,
               const QString &questionDocument, QWidget *parent = nullptr);
    ~ExamWindow() override;

    // Where the question paper is read from.
    static QString questionDocumentPath();

    // ExamControls
    void setStartEnabled(bool enabled) override;
    void setTimerEnabled(bool enabled) override;
    void setTimeCaption(const QString &caption) override;
    QString timeCaption() const override;
    void setScoreCaption(const QString &caption) override;
    QString scoreCaption() const override;
    QString answerText(int item) const override;
    int boxValue(int item, int box) const override;
    void setMarkVisible(int item, bool visible) override;
    void setPlayerFileName(const QString &fileName) override;
    void sendPlayerCommand(const QString &command) override;

private:
    void buildLeftColumn(QWidget *client);
    void buildQuestionTabs(QWidget *client, const QString &questionDocument);
    void buildAnswerTabs(QWidget *client);
    void buildMenus();
    void connectEvents();
    void setKeyboardOrder();

    ExamEvents m_events;
    QPushButton *m_start = nullptr;
    QPushButton *m_score = nullptr;
    QPushButton *m_passRate = nullptr;
    QLabel *m_time = nullptr;
    QLabel *m_scoreLabel = nullptr;
    MultiRowTabWidget *m_questionTabs = nullptr;
    MultiRowTabWidget *m_answerTabs = nullptr;
    QuestionView *m_questionView = nullptr;
    QTimer *m_timer = nullptr;
    SoundPlayer *m_player = nullptr;
    QMap<int, QLineEdit *> m_answers;           // Text(n), typed items
    QMap<int, QVector<QCheckBox *>> m_boxes;    // chkMavoNN, box j at j - 1
    QVector<QLabel *> m_marks;                  // pctマル(n) at n - 1
};
