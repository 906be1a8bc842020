#pragma once

// SSTab2, the answer band: one tab per item of the answer key, 39 in all.
// The tab of a typed item holds its answer box Text(n) and a "答え" label;
// the tab of a ticked item holds its check-box group chkMavoNN in a frame;
// every tab holds the item's circle mark pctマル(n), hidden until Score
// shows it. The band reads nothing and judges nothing: the exam window's
// controls read the student's input here and show the marks here.
//
// Every input is named for a screen reader by its tab ("1-ｱ の答え",
// "2-ｸ ③"), a shown mark reads "正解", and moving to another tab with the
// keys from inside a page lands on that tab's input, so the exam can be sat
// from the keyboard alone.

#include "multirowtabwidget.h"

#include <QMap>
#include <QVector>

class QCheckBox;
class QLabel;
class QLineEdit;

class AnswerBand : public MultiRowTabWidget
{
    Q_OBJECT

public:
    explicit AnswerBand(QWidget *parent = nullptr);
    ~AnswerBand() override;

    // Text(item); there is none for the ticked items 16, 28 and 31 to 34.
    QLineEdit *answerBox(int item) const { return m_answers.value(item); }
    // Text(item)'s text; item must be a typed item.
    QString answerText(int item) const;
    // chkMavoNN(box) of ticked item: 1 ticked, 0 not; box from 1.
    int boxValue(int item, int box) const;
    // pctマル(item), item 1 to 39. On a tab that is not selected the mark
    // appears when its tab is shown.
    void setMarkVisible(int item, bool visible);

    // The answer boxes in item order, for the window's keyboard order.
    QList<QLineEdit *> answerBoxes() const { return m_answers.values(); }
    // Every check box, group by group in item order.
    QList<QWidget *> checkBoxes() const;
    // Text(item), or the first box of a ticked item's group.
    QWidget *firstInput(int item) const;

private:
    void addTypedItemControls(QWidget *page, int item, const QString &caption);
    void addCheckBoxGroup(QWidget *page, int item, const QString &caption, int boxCount,
                          const QString &group);
    void followWithFocus(int index);

    QMap<int, QLineEdit *> m_answers;        // Text(n), typed items
    QMap<int, QVector<QCheckBox *>> m_boxes; // chkMavoNN, box j at j - 1
    QVector<QLabel *> m_marks;               // pctマル(n) at n - 1
};
