// The exam window on a screen scaled to 200 %: the layout is the same in
// device-independent pixels and lands on whole device pixels, and the circle
// mark is drawn from its 64 x 64 picture, pixel for pixel, not blown up.

#include "examwindowfixture.h"
#include "viewtestapplication.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTest>

namespace {

constexpr int Scale = 2;

const QColor Pink(255, 128, 255);

QRect twipsToRect(const QRect &twips)
{
    return QRect(twips.left() / 15, twips.top() / 15, twips.width() / 15, twips.height() / 15);
}

} // namespace

class TestExamWindowScale : public QObject
{
    Q_OBJECT

private slots:
    void placesStayInLogicalPixels_data();
    void placesStayInLogicalPixels();
    void pinkLabelsEndOnWholeDevicePixels_data();
    void pinkLabelsEndOnWholeDevicePixels();
    void circleMarkIsDrawnPixelForPixel();
};

void TestExamWindowScale::placesStayInLogicalPixels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips"); // relative to the control's container

    QTest::newRow("Start button") << u"cmdスタート"_s << QRect(600, 1080, 1215, 495);
    QTest::newRow("answer tabs") << u"SSTab2"_s << QRect(2400, 6360, 9495, 1935);
    QTest::newRow("answer box of 1-ｱ") << u"Text(1)"_s << QRect(2280, 1200, 4695, 495);
    QTest::newRow("circle mark") << u"pctマル(1)"_s << QRect(600, 1200, 495, 495);
    QTest::newRow("third box of 2-ｸ") << u"chkMavo16(3)"_s << QRect(3960, 360, 1095, 255);
}

void TestExamWindowScale::placesStayInLogicalPixels()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);

    WindowFixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QCOMPARE(f.window.devicePixelRatio(), qreal(Scale));

    QWidget *control = f.find(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), twipsToRect(twips));
    // Painted at twice the size, on whole device pixels.
    const QPixmap painted = control->grab();
    QCOMPARE(painted.devicePixelRatio(), qreal(Scale));
    QCOMPARE(painted.size(), control->size() * Scale);
    QCOMPARE(f.window.centralWidget()->grab().size(), QSize(792, 554) * Scale);
}

void TestExamWindowScale::pinkLabelsEndOnWholeDevicePixels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");

    QTest::newRow("Label1, あと…分") << u"Label1"_s << QRect(360, 1800, 1695, 375);
    QTest::newRow("Label2, 点") << u"Label2"_s << QRect(600, 4440, 1215, 375);
}

void TestExamWindowScale::pinkLabelsEndOnWholeDevicePixels()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);

    WindowFixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    const QImage client = f.window.centralWidget()->grab().toImage();
    const QRect place = twipsToRect(twips);
    const QRect device(place.topLeft() * Scale, place.size() * Scale);

    // The pink starts and ends exactly on the doubled edges: no half-covered
    // seam, no pink spilling onto the wallpaper.
    const auto pink = [&client](int x, int y) { return QColor(client.pixel(x, y)) == Pink; };
    QVERIFY(pink(device.left(), device.top()));
    QVERIFY(pink(device.right(), device.bottom()));
    QVERIFY(pink(device.left(), device.bottom()));
    QVERIFY(!pink(device.left() - 1, device.top()));
    QVERIFY(!pink(device.left(), device.top() - 1));
    QVERIFY(!pink(device.right() + 1, device.bottom()));
    QVERIFY(!pink(device.right(), device.bottom() + 1));
}

void TestExamWindowScale::circleMarkIsDrawnPixelForPixel()
{
    WindowFixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.type(u"Text(1)"_s, u"1"_s);
    f.click(u"cmd得点"_s);
    auto *mark = f.find<QLabel>(u"pctマル(1)"_s);
    QVERIFY(mark->isVisible());

    const QImage fine = QImage(u":/maru@2x.png"_s).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(fine.size(), QSize(64, 64));
    const QImage shown = mark->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), QSize(66, 66)); // the 33 x 33 box, doubled

    // Every pixel of the pen is on screen as it is in the picture.
    int pen = 0;
    QStringList differing;
    for (int y = 0; y < fine.height(); ++y) {
        for (int x = 0; x < fine.width(); ++x) {
            if (qAlpha(fine.pixel(x, y)) != 255)
                continue;
            ++pen;
            if (shown.pixel(x, y) != fine.pixel(x, y))
                differing << u"(%1, %2)"_s.arg(x).arg(y);
        }
    }
    QVERIFY(pen > 500);
    QVERIFY2(differing.isEmpty(), qPrintable(differing.mid(0, 10).join(u' ')));
}

int main(int argc, char *argv[])
{
    // The whole window at 200 %, as a 192-dpi screen or QT_SCALE_FACTOR=2
    // gives it.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(Scale));
    ViewTestApplication app(argc, argv);
    TestExamWindowScale test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_examwindowscale.moc"
