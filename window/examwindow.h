#pragma once

// frmMavo, the exam window, and the map of the program:
//
//   ExamWindow (window/)     places the widgets from ExamLayout and turns
//        |                   clicks, ticks, menu commands and the paper's
//        |                   script event into ExamEvent values
//        v
//   ExamSession (exam/)      owns the attempt: the clock, the last total and
//        |                   the marks; routes each event to its operation
//        v
//   ExamWindowControls       shows what the session says (clock, score,
//   (window/)                marks) and hands it the answers and ticks read
//                            from AnswerBand (SSTab2)
//
//   QuestionView (Scriptlet1) the question paper; made right after the
//                            window's first paint, so the window is on
//                            screen before the web engine starts
//   SoundPlayer (MMControl1) plays the chime when the session says so
//   WindowRegistry           keeps one instance of every window (ExamWindows)
//
// The widgets hold only the student's input; nothing is read back from what
// the window shows.

#include "examclock.h"

#include <QMainWindow>

#include <memory>

class AnswerBand;
class ExamSession;
class ExamWindowControls;
class ExamWindows;
class MultiRowTabWidget;
class QPushButton;
class QTimer;
class QuestionView;
class ReadoutLabel;
class SoundPlayer;

class ExamWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The time comes from now, the chime from appFolder (with its trailing
    // separator), the question paper from the file questionDocument.
    ExamWindow(ExamWindows &windows, ClockSource now, const QString &appFolder,
               const QString &questionDocument, QWidget *parent = nullptr);
    ~ExamWindow() override;

    // Scriptlet1, once it has come: the window is shown and painted before
    // the web engine starts, so the paper's view is made right after the
    // window's first paint; nullptr until then.
    QuestionView *questionView() const { return m_questionView; }

signals:
    // Scriptlet1 has just been made and asked to load the paper.
    void questionPaperShown();

protected:
    bool event(QEvent *event) override;

private:
    void buildLeftColumn(QWidget *client);
    void buildQuestionTabs(QWidget *client);
    void showQuestionPaper();
    void buildMenus();
    void connectEvents();
    void setKeyboardOrder();

    QPushButton *m_start = nullptr;
    QPushButton *m_score = nullptr;
    QPushButton *m_passRate = nullptr;
    ReadoutLabel *m_time = nullptr;
    ReadoutLabel *m_scoreLabel = nullptr;
    MultiRowTabWidget *m_questionTabs = nullptr;
    QWidget *m_paperPage = nullptr;
    QString m_questionDocument;
    bool m_paperAsked = false;
    QuestionView *m_questionView = nullptr;
    AnswerBand *m_answerBand = nullptr;
    QTimer *m_timer = nullptr;
    SoundPlayer *m_player = nullptr;
    std::unique_ptr<ExamWindowControls> m_controls;
    std::unique_ptr<ExamSession> m_session;
};
