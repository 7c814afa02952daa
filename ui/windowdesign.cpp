/*
 * Holds the window's layout as a table and adapts the built controls to the screen's resolution.
 * TForm1 walks the rows once to build each control and stores it in the WindowControls member the
 * row points to. The scaling pass then walks the same rows, now to reach the finished controls
 * through those pointers. It must therefore run after the building, and it works on the controls'
 * current geometry and fonts, leaving the table unchanged.
 */
#include "ui/windowdesign.h"

#include <QWidget>
#include <vector>

#include "engine/drillgame.h"
#include "runtime/muldiv.h"
#include "ui/controls/bevelpanel.h"
#include "ui/controls/editfield.h"
#include "ui/controls/label.h"
#include "ui/controls/radiogroup.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/statictext.h"
#include "ui/layout/tnobderesizerpanel.h"
#include "ui/look/classicstyle.h"
#include "ui/look/fontresolution.h"

QFont FontDesign::font() const {
    return ClassicStyle::designFont(QString::fromLatin1(family), pixelHeight, bold, italic);
}

namespace {

// The member that holds a control, and its name, from one spelling.
#define MEMBER(name) &WindowControls::name, #name

// Row order matters: the builder finds a parent by its object name among the controls already
// made, so Panel1 has to stand before Label3 and the other rows that name it. A row may stop
// early, and the fields it leaves out keep their defaults: no text colour, no options, no limits.
// A SpinEdit row can't leave out its limits, because the builder dereferences them.
std::vector<ControlDesign> design() {
    using enum ControlDesign::Option;
    const QColor btnFace = ClassicStyle::systemColor(ClassicStyle::clBtnFace);
    const QColor scrollBar = ClassicStyle::systemColor(ClassicStyle::clScrollBar);
    const QColor window = ClassicStyle::systemColor(ClassicStyle::clWindow);
    const QColor clYellow = ClassicStyle::clYellow;
    const QColor clTeal = ClassicStyle::clTeal;
    const FontDesign arial11{"Arial", 11};
    const FontDesign arialBold13{"Arial", 13, true};
    const FontDesign arialBold16{"Arial", 16, true};
    const FontDesign arialBold24{"Arial", 24, true};
    const FontDesign sansSerif13{"MS Sans Serif", 13};
    const FontDesign sansSerifBold19{"MS Sans Serif", 19, true};
    const FontDesign titleFont{"Lucida Sans", 19, true, true};
    // A null QPoint is (0, 0), so Schermo covers the client area from corner to corner.
    const QRect designClientArea(QPoint(), DesignClientSize);

    // clang-format off
    return {
        // member,            parent,    bounds,               text,
        //     font,          colour,    text colour, options, limits
        {MEMBER(Schermo),     "",        designClientArea,     "",
             {},              btnFace},
        {MEMBER(Label1),      "Schermo", {200, 324, 13, 24},   "=",
             sansSerifBold19, btnFace},
        {MEMBER(RangeLbl),    "Schermo", {280, 104, 297, 41},
             "( intervallo degli operandi per +, -, e x,  intervallo del quoziente per / )",
             sansSerif13,     btnFace,   {},          FixedSize | WordWrap},
        {MEMBER(EqEdt),       "Schermo", {40, 320, 129, 37},   " ",
             arialBold24,     scrollBar, {},          ReadOnly},
        {MEMBER(AnsEdt),      "Schermo", {240, 320, 97, 37},   " ",
             arialBold24,     window},
        {MEMBER(StaticText1), "Schermo", {24, 80, 182, 23},    "1. Scegli un'operazione",
             arialBold16,     btnFace},
        {MEMBER(OperatorBox), "Schermo", {24, 104, 185, 105},
             "Addizione\nSottrazione\nMoltiplicazione\nDivisione\nTutte le operazioni",
             {},              btnFace},
        {MEMBER(StaticText2), "Schermo", {272, 80, 277, 23},
             "2. Imposta l'intervallo su cui operare",
             arialBold16,     btnFace},
        {MEMBER(StaticText3), "Schermo", {272, 152, 59, 23},   "Minimo",
             arialBold16,     btnFace},
        {MEMBER(StaticText4), "Schermo", {416, 152, 72, 23},   "Massimo",
             arialBold16,     btnFace},
        {MEMBER(LowEdt),      "Schermo", {336, 149, 49, 28},   "0",
             {},              window,    {},          0,       &engine::LowRules},
        {MEMBER(HighEdt),     "Schermo", {496, 149, 49, 28},   "12",
             {},              window,    {},          0,       &engine::HighRules},
        {MEMBER(Startmsg),    "Schermo", {24, 240, 242, 23},
             "3. Per iniziare premi il tasto &V. ",
             arialBold16,     btnFace},
        {MEMBER(StopMsg),     "Schermo", {368, 240, 257, 20},
             "(Premi il tasto &S per fermare il tempo.)",
             arialBold13,     btnFace},
        {MEMBER(StaticText7), "Schermo", {24, 280, 289, 23},
             "4. Inserisci la risposta e premi \"Invio\".",
             arialBold16,     btnFace},
        {MEMBER(StaticText10), "Schermo", {10, 431, 287, 18},
             "Calcolampo: esercizi di calcolo a tempo, software libero",
             arial11,         btnFace},
        {MEMBER(StaticText11), "Schermo", {32, 16, 576, 26},
             "QUANTE OPERAZIONI RIESCI A RISOLVERE IN 60 SECONDI?",
             titleFont,       clYellow,  clTeal},
        {MEMBER(Panel1),      "Schermo", {392, 280, 217, 113}, "",
             {},              scrollBar},
        {MEMBER(Label3),      "Panel1",  {12, 12, 126, 18},    "Secondi rimanenti",
             {},              scrollBar},
        {MEMBER(TimeLeftEdt), "Panel1",  {168, 8, 33, 27},     "60",
             arialBold16,     scrollBar, {},          ReadOnly},
        {MEMBER(RightEdt),    "Panel1",  {168, 40, 33, 27},    "0",
             arialBold16,     scrollBar, {},          ReadOnly},
        {MEMBER(StaticText8), "Panel1",  {12, 43, 123, 22},    "Risposte corrette",
             {},              scrollBar},
        {MEMBER(WrongEdt),    "Panel1",  {168, 72, 33, 27},    "0",
             arialBold16,     scrollBar, {},          ReadOnly},
        {MEMBER(StaticText9), "Panel1",  {12, 74, 134, 22},    "Risposte sbagliate",
             {},              scrollBar},
    };
    // clang-format on
}

#undef MEMBER

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned span and
// references to its rows stay valid.
std::span<const ControlDesign> windowDesign() {
    static const std::vector<ControlDesign> controls = design();
    return controls;
}

// The visit turns whichever control type the row holds into a plain QWidget pointer. The result is
// null until the builder has filled that member.
QWidget *ControlDesign::control(const WindowControls &controls) const {
    return std::visit([&](auto held) -> QWidget * { return controls.*held; }, member);
}

// Call it once per window. A second call at another resolution than the design's would take the
// enlarged font for the designed one and enlarge everything again.
void scaleDesignToScreen(QWidget &window, const WindowControls &controls, int dpi) {
    if (dpi == DesignDpi) {
        return;
    }
    // Measured before the window's font changes, since it is the divisor of every scaled length.
    const int designCell = ClassicStyle::cellHeight(window.font());
    // The window's font keeps its size in points: 12 points, 16 pixels at 96 pixels per inch.
    QFont screenFont = window.font();
    // At 120 dpi, for example, the 12 points become 20 pixels.
    FontResolution(dpi).setPoints(screenFont, FontResolution(DesignDpi).points(screenFont));
    window.setFont(screenFont);
    const int cell = ClassicStyle::cellHeight(screenFont);
    // The text is no taller, so the layout still fits and only the font has changed.
    if (cell == designCell) {
        return;
    }
    // Schermo stays inactive while its own size and its children's change one by one.
    controls.Schermo->setActive(false);
    // With a cell growing from 18 to 22, a height of 27 becomes 27 * 22 / 18 = 33.
    const auto scaled = [&](int length) { return runtime::mulDiv(length, cell, designCell); };
    // Only the designed controls: the parts inside composite controls follow their owners.
    for (const ControlDesign &design : windowDesign()) {
        QWidget *const control = design.control(controls);
        // Positions are relative to the parent, so the fields on Panel1 are scaled once, not again
        // with the panel.
        const QRect r = control->geometry();
        control->setGeometry(scaled(r.x()), scaled(r.y()), scaled(r.width()), scaled(r.height()));
        // Only a font set on the control itself is scaled here. A control without one inherits the
        // window's font, which has already grown.
        if (control->testAttribute(Qt::WA_SetFont)) {
            QFont own = control->font();
            own.setPixelSize(scaled(own.pixelSize()));
            control->setFont(own);
        }
    }
    // The scaled size becomes the new design size before Schermo is active again, so later
    // resizing starts from the enlarged layout.
    controls.Schermo->setDesignSize(controls.Schermo->size());
    controls.Schermo->setActive(true);
    // The window comes last: its resize event makes Schermo fill it, and by then the new design
    // size is in place.
    window.resize(scaled(window.width()), scaled(window.height()));
}
