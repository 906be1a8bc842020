#pragma once

// A whole exam for logic tests: the session with in-memory controls, a
// recording player, a record of the other windows asked for, and a wall
// clock the test sets.

#include "answerkey.h"
#include "examcontrols.h"
#include "examsession.h"
#include "inmemorycontrols.h"
#include "recordingplayer.h"

#include <QStringList>

using namespace Qt::StringLiterals;

class RecordedWindows : public ExamWindows
{
public:
    void showPassLineWindow(int n) override { calls << QStringLiteral("frm合格ライン%1").arg(n); }
    void showHelpWindow() override { calls << QStringLiteral("frmヘルプ"); }
    void exitProgram() override { calls << QStringLiteral("exit"); }

    QStringList calls;
};

// 2027-01-15 10:15:00 UTC: a whole minute, so second s of it is Minute0 + s.
constexpr qint64 Minute0 = 1'800'000'000 - 1'800'000'000 % 60;

struct ExamFixture
{
    explicit ExamFixture(QString appFolder = QStringLiteral("/opt/mavo/"))
        : session(controls, player, windows, [this] { return now; }, std::move(appFolder))
    {
    }

    void press(ExamEvent event) { session.handle(event); }

    // Types the first accepted answer, or ticks the correct box alone.
    void answerRight(int item)
    {
        const ExamItem &key = AnswerKey::item(item);
        if (key.kind == ItemKind::TypedAnswer) {
            controls.typeAnswer(item, key.accepted.first());
        } else {
            for (int box = 1; box <= key.boxCount; ++box)
                controls.setBox(item, box, box == key.correctBox);
        }
    }

    int playCount() const { return int(player.log.count(u"Play"_s)); }

    InMemoryExamControls controls;
    RecordingPlayer player;
    RecordedWindows windows;
    qint64 now = Minute0;
    ExamSession session;
};
