#include <QDialog>
#include <QLineEdit>
#include <QResizeEvent>
#include <QSpinBox>
#include <QTest>

#include "ui/controls/bevelpanel.h"
#include "ui/controls/clientarea.h"
#include "ui/controls/contentsized.h"
#include "ui/layout/tnobderesizerpanel.h"

namespace {

// Sizes itself to its font, as the edit fields and static texts do.
class FittedControl : public QWidget, public ContentSized {
public:
    using QWidget::QWidget;

    void fitToContent() override {
        ++fitCount;
        fontAtFit = font().pixelSize();
        resize(3 * fontAtFit, fontAtFit + 8);
    }

    int fitCount = 0;
    int fontAtFit = 0;
};

// Draws a 2-pixel edge inside its bounds, as the edit fields do; its client area lies inside.
class EdgedControl : public QWidget, public ClientArea {
public:
    using QWidget::QWidget;

    QRect clientRect() const override { return rect().adjusted(2, 2, -2, -2); }
};

// Places its children itself whenever it is resized, as the radio group does with its buttons.
class ColumnControl : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void resizeEvent(QResizeEvent *) override {
        int top = 20;
        for (QObject *child : children()) {
            if (auto *widget = qobject_cast<QWidget *>(child)) {
                widget->setGeometry(8, top, width() - 10, 16);
                top += 16;
            }
        }
    }
};

QFont pixelFont(int pixels) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    return font;
}

template <typename Widget = QWidget>
Widget *addChild(QWidget *parent, const QRect &bounds) {
    auto *widget = new Widget(parent);
    widget->setGeometry(bounds);
    return widget;
}

// A shown window whose client area is covered by the panel at its design size.
struct Scene {
    explicit Scene(const QSize &design = QSize(634, 451)) {
        host.resize(640, 480);
        panel->setDesignSize(design);
        panel->setGeometry(QRect(QPoint(0, 0), design));
        panel->setFont(pixelFont(16));
    }

    QWidget host;
    TNoBDEResizerPanel *panel = new TNoBDEResizerPanel(&host);
};

enum class Nudge { Resized, SameSizeEvent, Moved, ResizedInactive };

}  // namespace

Q_DECLARE_METATYPE(Nudge)

class TNoBDEResizerPanelTest : public QObject {
    Q_OBJECT
private slots:
    void defaults();
    void scalesBoundsFromParentClient_data();
    void scalesBoundsFromParentClient();
    void roundsHalvesToEven_data();
    void roundsHalvesToEven();
    void scalesFonts_data();
    void scalesFonts();
    void measuresFromContentsRect();
    void measuresEdgedControlsInsideTheirEdge();
    void emptyAreasGetNoRatios();
    void fitsContentAfterFont();
    void overridesSelfLayoutOfChildren();
    void shrinkingAndGrowingBackRestoresLayout_data();
    void shrinkingAndGrowingBackRestoresLayout();
    void rescalesOnlyOnOwnSizeChange_data();
    void rescalesOnlyOnOwnSizeChange();
    void recordsOnceUnlessChangesAllowed_data();
    void recordsOnceUnlessChangesAllowed();
    void recordsLateWidgetsAtCurrentLayout();
    void leavesWindowsAndQtHelpersAlone();
    void showsWhatIsUnderATranslucentColour_data();
    void showsWhatIsUnderATranslucentColour();
};

void TNoBDEResizerPanelTest::defaults() {
    // Catches the window's panel starting inactive or re-recording its ratios.
    const TNoBDEResizerPanel panel;
    QVERIFY(panel.isActive());
    QVERIFY(!panel.allowChanges());
    QVERIFY(panel.designSize().isEmpty());
}

void TNoBDEResizerPanelTest::scalesBoundsFromParentClient_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("edit");
    QTest::addColumn<QRect>("inner");
    QTest::addColumn<QRect>("innerChild");
    QTest::newRow("twice the design size") << QSize(1268, 902) << QRect(80, 640, 258, 74)
                                           << QRect(784, 560, 434, 226) << QRect(336, 16, 66, 54);
    // Every width is a half here: 129/634 x 317 = 64.5000015 in full precision gives 65 (in
    // single precision the product is exactly 64.5 and goes to 64); 217/634 x 317 = 108.5000046,
    // 109; in it 33/217 x 109 = 16.58, 17.
    QTest::newRow("half") << QSize(317, 225) << QRect(20, 160, 65, 18) << QRect(196, 140, 109, 56)
                          << QRect(84, 4, 17, 13);
    // 37/451 x 226 = 18.54, 19; 113/451 x 226 = 56.62, 57; 27/113 x 57 = 13.62, 14.
    QTest::newRow("317 x 226") << QSize(317, 226) << QRect(20, 160, 65, 19)
                               << QRect(196, 140, 109, 57) << QRect(84, 4, 17, 14);
    // 320/451 x 1009 = 715.92, 716; 280/451 x 1009 = 626.43, 626; 113/451 x 1009 = 252.81, 253;
    // 27/113 x 253 = 60.45, 60.
    QTest::newRow("1920 x 1009") << QSize(1920, 1009) << QRect(121, 716, 391, 83)
                                 << QRect(1187, 626, 657, 253) << QRect(509, 18, 100, 60);
    QTest::newRow("maximized wide") << QSize(1920, 1017) << QRect(121, 722, 391, 83)
                                    << QRect(1187, 631, 657, 255) << QRect(509, 18, 100, 61);
    QTest::newRow("800 x 600") << QSize(800, 600) << QRect(50, 426, 163, 49)
                               << QRect(495, 373, 274, 150) << QRect(212, 11, 42, 36);
}

void TNoBDEResizerPanelTest::scalesBoundsFromParentClient() {
    // Catches nested widgets scaled from the panel instead of from their parent's new client
    // area.
    QFETCH(QSize, size);
    Scene scene;
    auto *edit = addChild(scene.panel, QRect(40, 320, 129, 37));
    auto *inner = addChild<BevelPanel>(scene.panel, QRect(392, 280, 217, 113));
    auto *innerChild = addChild(inner, QRect(168, 8, 33, 27));
    scene.host.show();

    scene.panel->resize(size);

    QTEST(edit->geometry(), "edit");
    QTEST(inner->geometry(), "inner");
    QTEST(innerChild->geometry(), "innerChild");
}

void TNoBDEResizerPanelTest::roundsHalvesToEven_data() {
    QTest::addColumn<QRect>("designed");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("0.5 1.5 4.5 5.5") << QRect(1, 3, 9, 11) << QRect(0, 2, 4, 6);
    QTest::newRow("2.5 3.5 6.5 7.5") << QRect(5, 7, 13, 15) << QRect(2, 4, 6, 8);
}

void TNoBDEResizerPanelTest::roundsHalvesToEven() {
    // Catches halves rounded away from zero instead of to the even neighbour.
    QFETCH(QRect, designed);
    Scene scene(QSize(256, 256));
    auto *child = addChild(scene.panel, designed);
    scene.host.show();

    scene.panel->resize(128, 128);

    QTEST(child->geometry(), "expected");
}

void TNoBDEResizerPanelTest::scalesFonts_data() {
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("expectedPixels");
    QTest::newRow("16 px twice is 24 pt") << 16 << QSize(512, 512) << 32;
    QTest::newRow("16 px one and a half is 18 pt") << 16 << QSize(384, 384) << 24;
    QTest::newRow("14.06 pt truncates to 14 pt, 19 px") << 16 << QSize(300, 300) << 19;
    QTest::newRow("smaller of width and height") << 16 << QSize(512, 256) << 16;
    QTest::newRow("13 px counts as 10 pt") << 13 << QSize(384, 384) << 20;
    QTest::newRow("half size is 6 pt") << 16 << QSize(128, 128) << 8;
    QTest::newRow("below 1 pt gets 1 pt") << 16 << QSize(4, 4) << 1;
}

void TNoBDEResizerPanelTest::scalesFonts() {
    // Catches fonts rounded instead of truncated, scaled below 1 pt, or stripped of family
    // and style.
    QFETCH(int, pixels);
    QFETCH(QSize, size);
    Scene scene(QSize(256, 256));
    auto *child = addChild(scene.panel, QRect(0, 0, 64, 32));
    QFont font = pixelFont(pixels);
    font.setBold(true);
    font.setItalic(true);
    child->setFont(font);
    scene.host.show();

    scene.panel->resize(size);

    QTEST(child->font().pixelSize(), "expectedPixels");
    QCOMPARE(child->font().family(), QStringLiteral("DejaVu Sans"));
    QVERIFY(child->font().bold());
    QVERIFY(child->font().italic());
    QCOMPARE(scene.panel->font().pixelSize(), 16);
}

void TNoBDEResizerPanelTest::measuresFromContentsRect() {
    // Catches client areas taken from the full rect of a widget with contents margins.
    Scene scene(QSize(256, 256));
    auto *framed = addChild(scene.panel, QRect(0, 0, 132, 68));
    framed->setContentsMargins(2, 2, 2, 2);
    auto *child = addChild(framed, QRect(34, 18, 64, 32));
    scene.host.show();

    scene.panel->resize(512, 512);

    QCOMPARE(framed->geometry(), QRect(0, 0, 264, 136));
    QCOMPARE(child->geometry(), QRect(67, 35, 130, 66));
    QCOMPARE(framed->font().pixelSize(), 32);
}

void TNoBDEResizerPanelTest::measuresEdgedControlsInsideTheirEdge() {
    // Catches the font of a control with an edge scaled from its whole rectangle, or its
    // children placed from its outer corner.
    Scene scene(QSize(256, 256));
    auto *edged = addChild<EdgedControl>(scene.panel, QRect(0, 0, 33, 27));
    edged->setFont(pixelFont(16));
    auto *child = addChild(edged, QRect(12, 7, 10, 10));
    scene.host.show();

    scene.panel->resize(512, 512);

    QCOMPARE(edged->geometry(), QRect(0, 0, 66, 54));
    // 12 pt over the client area 29 x 23, now 62 x 50: min(25.66, 26.09) is 25 pt, 33 px; the
    // whole rectangle would give 24 pt.
    QCOMPARE(edged->font().pixelSize(), 33);
    // At 10, 5 in the client area: 10/29 x 62 = 21.38, 5/23 x 50 = 10.87, 10/23 x 50 = 21.74.
    QCOMPARE(child->geometry(), QRect(23, 13, 21, 22));
}

void TNoBDEResizerPanelTest::emptyAreasGetNoRatios() {
    // Catches ratios divided by a zero width or height.
    Scene scene(QSize(256, 256));
    auto *flat = addChild(scene.panel, QRect(8, 8, 0, 32));
    auto *insideFlat = addChild(flat, QRect(5, 5, 10, 10));
    scene.host.show();

    scene.panel->resize(512, 512);

    QCOMPARE(flat->geometry(), QRect(16, 16, 0, 64));
    QCOMPARE(flat->font().pixelSize(), 16);
    QCOMPARE(insideFlat->geometry(), QRect(5, 5, 10, 10));
}

void TNoBDEResizerPanelTest::fitsContentAfterFont() {
    // Catches a self-sizing widget fitted before its font is scaled, or its children scaled
    // from the unfitted size.
    Scene scene(QSize(256, 256));
    auto *fitted = addChild<FittedControl>(scene.panel, QRect(40, 80, 64, 32));
    auto *arrow = addChild(fitted, QRect(4, 4, 8, 8));
    scene.host.show();

    scene.panel->resize(512, 512);

    QCOMPARE(fitted->fitCount, 1);
    QCOMPARE(fitted->fontAtFit, 32);
    QCOMPARE(fitted->geometry(), QRect(80, 160, 96, 40));
    QCOMPARE(arrow->geometry(), QRect(6, 5, 12, 10));
}

void TNoBDEResizerPanelTest::overridesSelfLayoutOfChildren() {
    // Catches children recorded after their parent has already moved them.
    Scene scene(QSize(256, 256));
    auto *column = addChild<ColumnControl>(scene.panel, QRect(16, 16, 100, 80));
    auto *first = new QWidget(column);
    auto *second = new QWidget(column);
    scene.host.show();
    QCOMPARE(second->geometry(), QRect(8, 36, 90, 16));

    scene.panel->resize(512, 512);

    QCOMPARE(column->geometry(), QRect(32, 32, 200, 160));
    QCOMPARE(first->geometry(), QRect(16, 40, 180, 32));
    QCOMPARE(second->geometry(), QRect(16, 72, 180, 32));
    QCOMPARE(second->font().pixelSize(), 32);
}

void TNoBDEResizerPanelTest::shrinkingAndGrowingBackRestoresLayout_data() {
    QTest::addColumn<QList<QSize>>("detour");
    QTest::newRow("tiny") << QList<QSize>{{10, 10}};
    QTest::newRow("empty") << QList<QSize>{{0, 0}};
    QTest::newRow("several sizes") << QList<QSize>{{700, 500}, {3, 900}, {2000, 20}, {1267, 902}};
}

void TNoBDEResizerPanelTest::shrinkingAndGrowingBackRestoresLayout() {
    // Catches ratios recomputed from rounded bounds, so the layout drifts with every resize.
    QFETCH(QList<QSize>, detour);
    Scene scene;
    addChild(scene.panel, QRect(40, 320, 129, 37))->setFont(pixelFont(24));
    addChild(scene.panel, QRect(10, 431, 287, 18))->setFont(pixelFont(11));
    auto *inner = addChild<BevelPanel>(scene.panel, QRect(392, 280, 217, 113));
    addChild(inner, QRect(12, 12, 126, 18));
    addChild<FittedControl>(inner, QRect(168, 8, 33, 27))->setFont(pixelFont(16));
    auto *column = addChild<ColumnControl>(scene.panel, QRect(24, 104, 185, 105));
    new QWidget(column);
    new QWidget(column);
    scene.host.show();
    const auto layout = [&scene] {
        QList<QPair<QRect, int>> placed;
        for (const QWidget *widget : scene.panel->findChildren<QWidget *>()) {
            placed.append({widget->geometry(), widget->font().pixelSize()});
        }
        return placed;
    };
    scene.panel->resize(1268, 902);
    const auto before = layout();

    for (const QSize &size : detour) {
        scene.panel->resize(size);
    }
    scene.panel->resize(1268, 902);

    QCOMPARE(layout(), before);
}

void TNoBDEResizerPanelTest::rescalesOnlyOnOwnSizeChange_data() {
    QTest::addColumn<Nudge>("nudge");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("resized") << Nudge::Resized << QRect(40, 320, 129, 37);
    QTest::newRow("resize event without a new size") << Nudge::SameSizeEvent << QRect(1, 2, 3, 4);
    QTest::newRow("moved") << Nudge::Moved << QRect(1, 2, 3, 4);
    QTest::newRow("resized while inactive") << Nudge::ResizedInactive << QRect(1, 2, 3, 4);
}

void TNoBDEResizerPanelTest::rescalesOnlyOnOwnSizeChange() {
    // Catches a rescale without a change of the panel's size, or while inactive.
    QFETCH(Nudge, nudge);
    Scene scene;
    auto *child = addChild(scene.panel, QRect(40, 320, 129, 37));
    scene.host.show();
    scene.panel->resize(1268, 902);
    child->setGeometry(1, 2, 3, 4);

    switch (nudge) {
        case Nudge::Resized:
            scene.panel->resize(634, 451);
            break;
        case Nudge::SameSizeEvent: {
            QResizeEvent event(QSize(1268, 902), QSize(634, 451));
            QCoreApplication::sendEvent(scene.panel, &event);
            break;
        }
        case Nudge::Moved:
            scene.panel->move(5, 5);
            break;
        case Nudge::ResizedInactive:
            scene.panel->setActive(false);
            scene.panel->resize(634, 451);
            break;
    }

    QTEST(child->geometry(), "expected");
}

void TNoBDEResizerPanelTest::recordsOnceUnlessChangesAllowed_data() {
    QTest::addColumn<bool>("allowChanges");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("changes not allowed") << false << QRect(40, 320, 129, 37);
    QTest::newRow("changes allowed") << true << QRect(50, 50, 25, 25);
}

void TNoBDEResizerPanelTest::recordsOnceUnlessChangesAllowed() {
    // Catches AllowChanges ignored either way.
    QFETCH(bool, allowChanges);
    Scene scene;
    scene.panel->setAllowChanges(allowChanges);
    auto *child = addChild(scene.panel, QRect(40, 320, 129, 37));
    scene.host.show();
    scene.panel->resize(1268, 902);
    child->setGeometry(100, 100, 50, 50);

    scene.panel->resize(634, 451);

    QTEST(child->geometry(), "expected");
}

void TNoBDEResizerPanelTest::recordsLateWidgetsAtCurrentLayout() {
    // Catches a widget added after a rescale measured against the design size.
    Scene scene;
    scene.host.show();
    scene.panel->resize(1268, 902);
    auto *late = addChild(scene.panel, QRect(100, 100, 50, 50));
    late->show();

    scene.panel->resize(634, 451);

    QCOMPARE(late->geometry(), QRect(50, 50, 25, 25));
}

void TNoBDEResizerPanelTest::leavesWindowsAndQtHelpersAlone() {
    // Catches dialogs and Qt's own helper widgets moved or given fonts of their own.
    Scene scene(QSize(256, 256));
    auto *dialog = addChild<QDialog>(scene.panel, QRect(5, 5, 50, 50));
    auto *spin = addChild<QSpinBox>(scene.panel, QRect(0, 0, 64, 32));
    auto *spinEdit = spin->findChild<QLineEdit *>();
    QVERIFY(spinEdit);
    scene.host.show();

    scene.panel->resize(512, 512);

    QCOMPARE(dialog->geometry(), QRect(5, 5, 50, 50));
    QCOMPARE(spin->font().pixelSize(), 32);
    QCOMPARE(spinEdit->font().pixelSize(), 32);
    QVERIFY(!spinEdit->testAttribute(Qt::WA_SetFont));
}

void TNoBDEResizerPanelTest::showsWhatIsUnderATranslucentColour_data() {
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("opaque") << QColor(0, 0, 255) << QColor(0, 0, 255);
    QTest::newRow("translucent") << QColor(0, 0, 255, 128) << QColor(127, 127, 128);
}

void TNoBDEResizerPanelTest::showsWhatIsUnderATranslucentColour() {
    // Catches the window under a translucent panel left unpainted.
    QFETCH(QColor, color);
    Scene scene;
    scene.host.setAutoFillBackground(true);
    QPalette palette = scene.host.palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 0));
    scene.host.setPalette(palette);
    scene.panel->setColor(color);
    scene.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene.host));

    const QImage shown = scene.host.grab().toImage();

    QTEST(shown.pixelColor(300, 200), "expected");
}

QTEST_MAIN(TNoBDEResizerPanelTest)
#include "tnobderesizerpaneltest.moc"
