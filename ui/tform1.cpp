#include "ui/tform1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <exception>

#include "runtime/muldiv.h"
#include "ui/controls/bevelpanel.h"
#include "ui/controls/classiclook.h"
#include "ui/controls/editbox.h"
#include "ui/controls/label.h"
#include "ui/controls/radiogroup.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/statictext.h"
#include "ui/controls/typedcharacter.h"
#include "ui/layout/tnobderesizerpanel.h"
#include "ui/platform/alertplayer.h"
#include "ui/platform/applicationicon.h"
#include "ui/platform/messagebox.h"
#include "ui/programtext.h"
#include "ui/windowaccessibility.h"

namespace {

// Two lines: the range bounds the operands, or the quotient and the divisor of a division.
constexpr std::string_view RangeLabelText =
    "(intervallo degli operandi per +, -, e \xD7,\r intervallo del quoziente per \xF7)";

using runtime::mulDiv;

// The window system receives it as it stands: no application display name is set for Qt to add.
const char *const Caption = "Calcolampo 1.0   https://calcolampo.github.io";

}  // namespace

TForm1::TForm1(AlertPlayer &alerts, QWidget *parent) : QWidget(parent), m_alerts(alerts) {
    setWindowTitle(QString::fromLatin1(Caption));
    setWindowIcon(applicationIcon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, ClassicLook::clYellow);
    setPalette(windowPalette);
    setFont(ClassicLook::designFont(QStringLiteral("Arial"), 16));
    move(RestoredPosition);
    resize(DesignClientSize);

    createControls();
    scaleToScreenResolution(logicalDpiY());
    setTabOrder();
    bindEvents();
    new WindowAccessibility(*this);
    EqEdt->setFocus(Qt::OtherFocusReason);
    qApp->installEventFilter(this);
}

TForm1::~TForm1() {
    qApp->removeEventFilter(this);
}

void TForm1::createControls() {
    const auto designFont = [](const QString &family, int pixelHeight, bool bold = false,
                               bool italic = false) {
        return ClassicLook::designFont(family, pixelHeight, bold, italic);
    };
    const QColor btnFace = ClassicLook::systemColor(ClassicLook::clBtnFace);
    const QColor scrollBar = ClassicLook::systemColor(ClassicLook::clScrollBar);
    const QColor window = ClassicLook::systemColor(ClassicLook::clWindow);
    const QString arial = QStringLiteral("Arial");
    const QFont arialBold16 = designFont(arial, 16, true);

    Schermo = new TNoBDEResizerPanel(this);
    Schermo->setGeometry(0, 0, 634, 451);
    Schermo->setColor(btnFace);

    auto makeLabel = [](QWidget *parent, QRect bounds, const QString &text, const QColor &color) {
        auto *label = new Label(parent);
        label->setGeometry(bounds);
        label->setColor(color);
        label->setText(text);
        return label;
    };
    auto makeStaticText = [](QWidget *parent, QRect bounds, const QString &text,
                             const QColor &color) {
        auto *staticText = new StaticText(parent);
        staticText->setGeometry(bounds);
        staticText->setColor(color);
        staticText->setText(text);
        return staticText;
    };
    auto makeEdit = [](QWidget *parent, QRect bounds, const QString &text, const QColor &color,
                       bool readOnly) {
        auto *edit = new EditBox(parent);
        edit->setGeometry(bounds);
        edit->setColor(color);
        edit->setReadOnly(readOnly);
        edit->setText(text);
        return edit;
    };

    Label1 = makeLabel(Schermo, {200, 324, 13, 24}, QStringLiteral("="), btnFace);
    Label1->setFont(designFont(QStringLiteral("MS Sans Serif"), 19, true));

    RangeLbl = new Label(Schermo);
    RangeLbl->setAutoSize(false);
    RangeLbl->setWordWrap(true);
    RangeLbl->setGeometry(280, 104, 297, 41);
    RangeLbl->setColor(btnFace);
    RangeLbl->setFont(designFont(QStringLiteral("MS Sans Serif"), 13));
    RangeLbl->setText(QStringLiteral(
        "( intervallo degli operandi per +, -, e x,  intervallo del quoziente per / )"));

    const QFont arialBold24 = designFont(arial, 24, true);
    EqEdt = makeEdit(Schermo, {40, 320, 129, 37}, QStringLiteral(" "), scrollBar, true);
    EqEdt->setFont(arialBold24);
    AnsEdt = makeEdit(Schermo, {240, 320, 97, 37}, QStringLiteral(" "), window, false);
    AnsEdt->setFont(arialBold24);

    StaticText1 = makeStaticText(Schermo, {24, 80, 182, 23},
                                 QStringLiteral("1. Scegli un'operazione"), btnFace);
    StaticText1->setFont(arialBold16);

    OperatorBox = new RadioGroup(Schermo);
    OperatorBox->setGeometry(24, 104, 185, 105);
    OperatorBox->setColor(btnFace);
    OperatorBox->setItems({QStringLiteral("Addizione"), QStringLiteral("Sottrazione"),
                           QStringLiteral("Moltiplicazione"), QStringLiteral("Divisione"),
                           QStringLiteral("Tutte le operazioni")});

    StaticText2 = makeStaticText(Schermo, {272, 80, 277, 23},
                                 QStringLiteral("2. Imposta l'intervallo su cui operare"), btnFace);
    StaticText2->setFont(arialBold16);
    StaticText3 = makeStaticText(Schermo, {272, 152, 59, 23}, QStringLiteral("Minimo"), btnFace);
    StaticText3->setFont(arialBold16);
    StaticText4 = makeStaticText(Schermo, {416, 152, 72, 23}, QStringLiteral("Massimo"), btnFace);
    StaticText4->setFont(arialBold16);

    LowEdt = new SpinEdit(engine::LowRules, Schermo);
    LowEdt->setGeometry(336, 149, 49, 28);
    LowEdt->setColor(window);
    LowEdt->setValue(0);
    HighEdt = new SpinEdit(engine::HighRules, Schermo);
    HighEdt->setGeometry(496, 149, 49, 28);
    HighEdt->setColor(window);
    HighEdt->setValue(12);

    Startmsg = makeStaticText(Schermo, {24, 240, 242, 23},
                              QStringLiteral("3. Per iniziare premi il tasto &V. "), btnFace);
    Startmsg->setFont(arialBold16);
    StopMsg = makeStaticText(Schermo, {368, 240, 257, 20},
                             QStringLiteral("(Premi il tasto &S per fermare il tempo.)"), btnFace);
    StopMsg->setFont(designFont(arial, 13, true));
    StaticText7 =
        makeStaticText(Schermo, {24, 280, 289, 23},
                       QStringLiteral("4. Inserisci la risposta e premi \"Invio\"."), btnFace);
    StaticText7->setFont(arialBold16);
    StaticText10 = makeStaticText(
        Schermo, {10, 431, 287, 18},
        QStringLiteral("Calcolampo: esercizi di calcolo a tempo, software libero"), btnFace);
    StaticText10->setFont(designFont(arial, 11));
    StaticText11 =
        makeStaticText(Schermo, {32, 16, 576, 26},
                       QStringLiteral("QUANTE OPERAZIONI RIESCI A RISOLVERE IN 60 SECONDI?"),
                       ClassicLook::clYellow);
    StaticText11->setFont(designFont(QStringLiteral("Lucida Sans"), 19, true, true));
    StaticText11->setTextColor(ClassicLook::clTeal);

    Panel1 = new BevelPanel(Schermo);
    Panel1->setGeometry(392, 280, 217, 113);
    Panel1->setColor(scrollBar);

    Label3 = makeLabel(Panel1, {12, 12, 126, 18}, QStringLiteral("Secondi rimanenti"), scrollBar);
    TimeLeftEdt = makeEdit(Panel1, {168, 8, 33, 27}, QStringLiteral("60"), scrollBar, true);
    TimeLeftEdt->setFont(arialBold16);
    RightEdt = makeEdit(Panel1, {168, 40, 33, 27}, QStringLiteral("0"), scrollBar, true);
    RightEdt->setFont(arialBold16);
    StaticText8 =
        makeStaticText(Panel1, {12, 43, 123, 22}, QStringLiteral("Risposte corrette"), scrollBar);
    WrongEdt = makeEdit(Panel1, {168, 72, 33, 27}, QStringLiteral("0"), scrollBar, true);
    WrongEdt->setFont(arialBold16);
    StaticText9 =
        makeStaticText(Panel1, {12, 74, 134, 22}, QStringLiteral("Risposte sbagliate"), scrollBar);

    const std::pair<QObject *, const char *> names[] = {
        {Schermo, "Schermo"},
        {Label1, "Label1"},
        {RangeLbl, "RangeLbl"},
        {EqEdt, "EqEdt"},
        {AnsEdt, "AnsEdt"},
        {StaticText1, "StaticText1"},
        {OperatorBox, "OperatorBox"},
        {StaticText2, "StaticText2"},
        {StaticText3, "StaticText3"},
        {StaticText4, "StaticText4"},
        {LowEdt, "LowEdt"},
        {HighEdt, "HighEdt"},
        {Startmsg, "Startmsg"},
        {StopMsg, "StopMsg"},
        {StaticText7, "StaticText7"},
        {StaticText10, "StaticText10"},
        {StaticText11, "StaticText11"},
        {Panel1, "Panel1"},
        {Label3, "Label3"},
        {TimeLeftEdt, "TimeLeftEdt"},
        {RightEdt, "RightEdt"},
        {StaticText8, "StaticText8"},
        {WrongEdt, "WrongEdt"},
        {StaticText9, "StaticText9"},
    };
    for (const auto &[control, name] : names) {
        control->setObjectName(QLatin1String(name));
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    // A coarse timer may be off by 5% a tick: a game must last its 60 seconds.
    Timer1->setTimerType(Qt::PreciseTimer);
}

void TForm1::scaleToScreenResolution(int dpi) {
    if (dpi == DesignDpi) {
        return;
    }
    const int designCell = ClassicLook::cellHeight(font());
    QFont screenFont = font();
    screenFont.setPixelSize(mulDiv(screenFont.pixelSize(), dpi, DesignDpi));
    setFont(screenFont);
    const int cell = ClassicLook::cellHeight(screenFont);
    if (cell == designCell) {
        return;
    }
    Schermo->setActive(false);
    const auto scaled = [&](int length) { return mulDiv(length, cell, designCell); };
    // Only the designed controls: the parts inside composite controls follow their owners.
    for (QWidget *control : findChildren<QWidget *>()) {
        if (control->objectName().isEmpty()) {
            continue;
        }
        const QRect r = control->geometry();
        control->setGeometry(scaled(r.x()), scaled(r.y()), scaled(r.width()), scaled(r.height()));
        if (control->testAttribute(Qt::WA_SetFont)) {
            QFont own = control->font();
            own.setPixelSize(scaled(own.pixelSize()));
            control->setFont(own);
        }
    }
    Schermo->setDesignSize(Schermo->size());
    Schermo->setActive(true);
    resize(scaled(width()), scaled(height()));
}

void TForm1::setTabOrder() {
    QWidget *const order[] = {EqEdt,   AnsEdt,      OperatorBox, LowEdt,
                              HighEdt, TimeLeftEdt, RightEdt,    WrongEdt};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        QWidget::setTabOrder(order[i], order[i + 1]);
    }
}

void TForm1::bindEvents() {
    connect(Startmsg, &StaticText::clicked, this, &TForm1::StartmsgClickClick);
    connect(StopMsg, &StaticText::clicked, this, &TForm1::StopMsgClick);
    connect(LowEdt, &SpinEdit::exited, this, &TForm1::ValEdtExit);
    connect(HighEdt, &SpinEdit::exited, this, &TForm1::ValEdtExit);
    connect(LowEdt, &SpinEdit::characterRefused, this,
            [this] { messageBeep(engine::Alert::Default); });
    connect(HighEdt, &SpinEdit::characterRefused, this,
            [this] { messageBeep(engine::Alert::Default); });
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
}

template <typename Handler>
bool TForm1::guarded(Handler &&handler) {
    try {
        handler();
        return true;
    } catch (const std::exception &error) {
        showErrorBox(this, QString::fromUtf8(error.what()));
        return false;
    }
}

void TForm1::FormActivate() {
    m_random.randomize();
    OperatorBox->setItemIndex(0);
    RangeLbl->setText(fromProgramText(RangeLabelText));
    FormResize();
}

void TForm1::FormResize() {
    Schermo->setGeometry(rect());
}

// An error inside a character handler ends the handling of that key: it is consumed as if the
// handler had finished, and goes nowhere else.
void TForm1::FormKeyPress(unsigned char &key) {
    if (!guarded([&] { m_game.FormKeyPress(key); })) {
        key = 0;
    }
}

void TForm1::AnsEdtKeyPress(unsigned char &key) {
    if (!guarded([&] { m_game.AnsEdtKeyPress(key); })) {
        key = 0;
    }
}

void TForm1::ValEdtExit() {
    guarded([this] { m_game.ValEdtExit(); });
}

void TForm1::StartmsgClickClick() {
    guarded([this] { m_game.StartmsgClickClick(); });
}

void TForm1::StopMsgClick() {
    guarded([this] { m_game.StopMsgClick(); });
}

void TForm1::Timer1Timer() {
    // A tick that arrives while the previous one still pumps events waits for it to finish.
    if (m_inTick) {
        m_tickDeferred = true;
        return;
    }
    m_inTick = true;
    guarded([this] { m_game.Timer1Timer(); });
    m_inTick = false;
    if (m_tickDeferred) {
        m_tickDeferred = false;
        if (m_countdownOn && Timer1->isActive()) {
            QTimer::singleShot(0, this, &TForm1::Timer1Timer);
        }
    }
}

bool TForm1::event(QEvent *event) {
    if (event->type() == QEvent::WindowActivate && !m_activated) {
        m_activated = true;
        FormActivate();
        if (focusWidget() == EqEdt) {
            EqEdt->selectAll();
        }
    }
    return QWidget::event(event);
}

void TForm1::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm1::closeEvent(QCloseEvent *event) {
    // Closing ends the program at once, also from inside a message box or a tick.
    m_closing = true;
    m_countdownOn = false;
    Timer1->stop();
    event->accept();
    QCoreApplication::exit(0);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *receiver = static_cast<QWidget *>(watched);
        QWidget *const focus = QApplication::focusWidget();
        // A key event that no one takes travels up to the parents; route it once, at its target.
        const bool isTarget = receiver == focus || (focus == nullptr && receiver == this);
        if (isTarget && receiver->window() == this) {
            return routeKeyPress(receiver, static_cast<QKeyEvent *>(event));
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TForm1::routeKeyPress(QWidget *receiver, QKeyEvent *event) {
    const auto typed = typedCharacter(*event);
    if (!typed) {
        return false;
    }
    unsigned char key = *typed;
    FormKeyPress(key);
    if (key != 0 && receiver == AnsEdt) {
        AnsEdtKeyPress(key);
    }
    return key == 0;
}

void TForm1::focusAnswerBox() {
    AnsEdt->setFocus(Qt::OtherFocusReason);
}

EditBox *TForm1::editBox(engine::TextBox box) const {
    switch (box) {
        case engine::TextBox::EqEdt:
            return EqEdt;
        case engine::TextBox::AnsEdt:
            return AnsEdt;
        case engine::TextBox::TimeLeftEdt:
            return TimeLeftEdt;
        case engine::TextBox::RightEdt:
            return RightEdt;
        case engine::TextBox::WrongEdt:
            return WrongEdt;
    }
    return nullptr;
}

SpinEdit *TForm1::spinEdit(engine::BoundBox box) const {
    return box == engine::BoundBox::LowEdt ? LowEdt : HighEdt;
}

std::string TForm1::text(engine::TextBox box) const {
    return toProgramText(editBox(box)->text());
}

void TForm1::setText(engine::TextBox box, const std::string &text) {
    editBox(box)->setText(fromProgramText(text));
    emit textWritten(box);
}

std::int32_t TForm1::value(engine::BoundBox box) const {
    return spinEdit(box)->value();
}

void TForm1::setValue(engine::BoundBox box, std::int32_t value) {
    spinEdit(box)->setValue(value);
}

int TForm1::operationIndex() const {
    return OperatorBox->itemIndex();
}

void TForm1::setCountdown(bool on) {
    // A game abandoned by closing the window stays stopped while its handlers unwind.
    if (on == m_countdownOn || (on && m_closing)) {
        return;
    }
    m_countdownOn = on;
    if (!on) {
        Timer1->stop();
        return;
    }
    Timer1->start();
    // A timer the system could not supply has no id (Qt still calls it active).
    if (Timer1->timerId() <= 0) {
        throw std::runtime_error("Not enough timers available");
    }
}

bool TForm1::countdownOn() const {
    return m_countdownOn;
}

void TForm1::showMessage(const std::string &text) {
    if (m_closing) {
        return;
    }
    showMessageBox(this, fromProgramText(text));
}

void TForm1::messageBeep(engine::Alert alert) {
    m_alerts.play(alert);
}

void TForm1::processMessages() {
    if (!m_closing) {
        QCoreApplication::processEvents();
    }
}
