// The desktop's font rules that depend on the size hold for every text of the window: with
// anti-aliasing turned off for a range of pixel sizes, as desktops let the user ask, a text of a
// size in the range is drawn in its colour alone and every other text with grey levels. The test
// command runs it once for each rule, with a fontconfig file that includes the system's
// configuration and adds the rule (FONTCONFIG_FILE), and names the range in TEST_ALIASED_SIZES:
// "below N" or "from N" pixels. Glyphs larger than Qt caches are the exception where Qt draws
// them itself, in the edit fields: it fills their outlines anti-aliased whatever the rule.
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "tests/support/windowpixels.h"
#include "ui/application.h"
#include "ui/controls/editfield.h"
#include "ui/controls/label.h"
#include "ui/controls/spinbutton.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/statictext.h"
#include "ui/look/textpainter.h"
#include "windowtestsupport.h"

namespace {

// The pixel sizes the desktop's rule draws without anti-aliasing.
struct AliasedSizes {
    bool below = true;
    int limit = 0;

    bool contain(int pixels) const { return below ? pixels < limit : pixels >= limit; }
};

std::optional<AliasedSizes> aliasedSizes() {
    const QStringList words = qEnvironmentVariable("TEST_ALIASED_SIZES").split(u' ');
    if (words.size() != 2 || (words[0] != u"below" && words[0] != u"from") ||
        words[1].toInt() <= 0) {
        return std::nullopt;
    }
    return AliasedSizes{words[0] == u"below", words[1].toInt()};
}

// Where a control draws its text and nothing but its own fill, in its own coordinates.
std::optional<QRect> textArea(const QWidget &widget) {
    if (qobject_cast<const StaticText *>(&widget) || qobject_cast<const Label *>(&widget)) {
        return widget.rect();
    }
    if (const auto *field = qobject_cast<const EditField *>(&widget)) {
        // The field with the focus has a caret; a blank field shows no text.
        if (field->hasFocus() || field->text().trimmed().isEmpty()) {
            return std::nullopt;
        }
        QRect client = field->clientRect();
        if (const auto *spin = qobject_cast<const SpinEdit *>(field)) {
            client.setRight(spin->upButton()->geometry().left() - 1);
        }
        return client;
    }
    if (const auto *button = qobject_cast<const QRadioButton *>(&widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        return button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
    }
    return std::nullopt;
}

// The colours in the text's area besides its fill and its text colour: the grey levels of its
// anti-aliased edges.
int greyLevels(const QImage &pixels, const QRect &area, const QColor &fill, const QColor &ink) {
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            colours.insert(pixels.pixel(x, y) & RGB_MASK);
        }
    }
    colours.remove(fill.rgb() & RGB_MASK);
    colours.remove(ink.rgb() & RGB_MASK);
    return int(colours.size());
}

}  // namespace

class FontRulesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sizeRulesHoldForEveryText_data();
    void sizeRulesHoldForEveryText();
};

void FontRulesTest::initTestCase() {
    configureApplication();
    QVERIFY2(aliasedSizes(), "TEST_ALIASED_SIZES is not \"below N\" or \"from N\"");
    QVERIFY2(qEnvironmentVariableIsSet("FONTCONFIG_FILE"), "FONTCONFIG_FILE is not set");
}

void FontRulesTest::sizeRulesHoldForEveryText_data() {
    QTest::addColumn<QSize>("clientSize");
    // The screen is full HD: the window's texts are on both sides of 30 pixels.
    QTest::newRow("maximized") << QSize();
    // Most texts larger than Qt caches glyphs.
    QTest::newRow("3840 x 2101") << QSize(3840, 2101);
}

void FontRulesTest::sizeRulesHoldForEveryText() {
    // Catches sizes that take the rendering settings of another size of their face instead of
    // those the desktop gives their own, and large texts that a rule leaves undrawn.
    QFETCH(QSize, clientSize);
    const AliasedSizes aliased = *aliasedSizes();
    RecordingAlertPlayer alerts;
    TForm1 form(alerts);
    if (clientSize.isEmpty()) {
        form.showMaximized();
    } else {
        form.resize(clientSize);
        form.show();
    }
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTRY_VERIFY(form.activated());
    // A device pixel ratio other than 1 makes Qt anti-alias every size whatever the rules say.
    QCOMPARE(form.devicePixelRatio(), 1.0);

    const QImage pixels = windowpixels::paint(form);
    QVERIFY(!pixels.isNull());
    const QStringList faults = windowpixels::textFaults(form, pixels);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));

    QStringList wrong;
    QList<int> aliasedSeen, smoothSeen;
    for (const QWidget *widget : form.findChildren<QWidget *>()) {
        const std::optional<QRect> area = textArea(*widget);
        if (!area || !widget->isVisible()) {
            continue;
        }
        const bool isEdit = qobject_cast<const EditField *>(widget) != nullptr;
        const QColor fill = widget->palette().color(isEdit ? QPalette::Base : QPalette::Window);
        const QColor ink = widget->palette().color(isEdit ? QPalette::Text : QPalette::WindowText);
        const QRect inWindow = area->translated(widget->mapTo(&form, QPoint())) & pixels.rect();
        const int pixelSize = widget->font().pixelSize();
        const int greys = greyLevels(pixels, inWindow, fill, ink);
        const bool expectAliased =
            aliased.contain(pixelSize) && (!isEdit || pixelSize <= textpainter::QtCachedGlyphLimit);
        (expectAliased ? aliasedSeen : smoothSeen).append(pixelSize);
        if (expectAliased ? greys > 0 : greys == 0) {
            wrong << QStringLiteral("%1 at %2 px: %3 grey levels")
                         .arg(widget->objectName().isEmpty() ? widget->parent()->objectName()
                                                             : widget->objectName())
                         .arg(pixelSize)
                         .arg(greys);
        }
    }
    qInfo() << "aliased sizes" << aliasedSeen << "anti-aliased sizes" << smoothSeen;
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"; ")));
}

QTEST_MAIN(FontRulesTest)
#include "fontrulestest.moc"
