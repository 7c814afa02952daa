#include "ui/tform1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <exception>
#include <type_traits>
#include <variant>

#include "config.h"
#include "runtime/muldiv.h"
#include "ui/controls/bevelpanel.h"
#include "ui/controls/editfield.h"
#include "ui/controls/label.h"
#include "ui/controls/programtext.h"
#include "ui/controls/radiogroup.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/statictext.h"
#include "ui/controls/typedcharacter.h"
#include "ui/layout/tnobderesizerpanel.h"
#include "ui/look/classicstyle.h"
#include "ui/look/fontresolution.h"
#include "ui/platform/alertplayer.h"
#include "ui/platform/applicationicon.h"
#include "ui/platform/messagebox.h"
#include "ui/platform/modalsession.h"
#include "ui/windowaccessibility.h"
#include "ui/windowdesign.h"

namespace {

// Two lines: the range bounds the operands, or the quotient and the divisor of a division.
constexpr std::string_view RangeLabelText =
    "(intervallo degli operandi per +, -, e \xD7,\r intervallo del quoziente per \xF7)";

using runtime::mulDiv;

}  // namespace

TForm1::TForm1(AlertPlayer &alerts, QWidget *parent) : QWidget(parent), m_alerts(alerts) {
    // The window system receives it as it stands: no application display name is set for Qt to
    // add.
    setWindowTitle(QString::fromLatin1(config::Caption));
    setWindowIcon(applicationIcon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    setPaletteColor(*this, QPalette::Window, ClassicStyle::clYellow);
    setFont(ClassicStyle::designFont(QStringLiteral("Arial"), 16));
    move(RestoredPosition);
    resize(DesignClientSize);

    createControls();
    scaleToScreenResolution(FontResolution::of(*this).pixelsPerInch());
    setTabOrder();
    bindEvents();
    new WindowAccessibility(*this);
    EqEdt->setFocus(Qt::OtherFocusReason);
}

TForm1::~TForm1() {
    // The range fields lose the focus as the window goes: no exit handler runs on a window that is
    // no longer whole.
    for (SpinEdit *range : {LowEdt, HighEdt}) {
        disconnect(range, nullptr, this, nullptr);
    }
}

namespace {

// Makes the control a row of the window's design describes, as `Control`, with everything the row
// gives it.
template <typename Control>
Control *build(const ControlDesign &design, QWidget *parent) {
    using Option = ControlDesign::Option;
    Control *control = nullptr;
    if constexpr (std::is_same_v<Control, SpinEdit>) {
        control = new SpinEdit(*design.rules, parent);
    } else {
        control = new Control(parent);
    }
    control->setObjectName(QLatin1String(design.name));
    if constexpr (std::is_same_v<Control, Label>) {
        control->setAutoSize(!(design.options & Option::FixedSize));
        control->setWordWrap(design.options & Option::WordWrap);
    }
    control->setGeometry(design.bounds);
    if constexpr (std::is_same_v<Control, TNoBDEResizerPanel>) {
        control->setDesignSize(design.bounds.size());
    }
    control->setColor(design.color);
    if (design.font) {
        control->setFont(design.font->font());
    }
    const QString text = QString::fromLatin1(design.text);
    if constexpr (std::is_same_v<Control, RadioGroup>) {
        control->setItems(text.split(QLatin1Char('\n')));
    } else if constexpr (std::is_same_v<Control, EditField> || std::is_same_v<Control, SpinEdit>) {
        control->setReadOnly(design.options & Option::ReadOnly);
        control->setText(text);
    } else if constexpr (std::is_same_v<Control, Label> || std::is_same_v<Control, StaticText>) {
        control->setText(text);
    }
    if constexpr (std::is_same_v<Control, StaticText>) {
        if (design.textColor) {
            control->setTextColor(*design.textColor);
        }
    }
    return control;
}

}  // namespace

void TForm1::createControls() {
    for (const ControlDesign &design : windowDesign()) {
        QWidget *const parent =
            *design.parent == '\0' ? this : findChild<QWidget *>(QLatin1String(design.parent));
        std::visit(
            [&](auto member) {
                using Control =
                    std::remove_pointer_t<std::remove_reference_t<decltype(this->*member)>>;
                this->*member = build<Control>(design, parent);
            },
            design.member);
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    // A coarse timer may be off by 5% a tick: a game must last its 60 seconds.
    Timer1->setTimerType(Qt::PreciseTimer);
    m_deferredTick = new QTimer(this);
    m_deferredTick->setSingleShot(true);
    m_deferredTick->setInterval(0);
}

QWidget *TForm1::control(const ControlDesign &design) const {
    return std::visit([this](auto member) -> QWidget * { return this->*member; }, design.member);
}

void TForm1::scaleToScreenResolution(int dpi) {
    if (dpi == DesignDpi) {
        return;
    }
    const int designCell = ClassicStyle::cellHeight(font());
    // The window's font keeps its size in points: 12 points, 16 pixels at 96 pixels per inch.
    QFont screenFont = font();
    FontResolution(dpi).setPoints(screenFont, FontResolution(DesignDpi).points(screenFont));
    setFont(screenFont);
    const int cell = ClassicStyle::cellHeight(screenFont);
    if (cell == designCell) {
        return;
    }
    Schermo->setActive(false);
    const auto scaled = [&](int length) { return mulDiv(length, cell, designCell); };
    // Only the designed controls: the parts inside composite controls follow their owners.
    for (const ControlDesign &design : windowDesign()) {
        QWidget *const control = this->control(design);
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
    AnsEdt->setOnKeyPress([this](unsigned char &key) { AnsEdtKeyPress(key); });
    connect(Startmsg, &StaticText::clicked, this, &TForm1::StartmsgClickClick);
    connect(StopMsg, &StaticText::clicked, this, &TForm1::StopMsgClick);
    connect(LowEdt, &SpinEdit::exited, this, &TForm1::ValEdtExit);
    connect(HighEdt, &SpinEdit::exited, this, &TForm1::ValEdtExit);
    connect(LowEdt, &SpinEdit::characterRefused, this,
            [this] { messageBeep(engine::Alert::Default); });
    connect(HighEdt, &SpinEdit::characterRefused, this,
            [this] { messageBeep(engine::Alert::Default); });
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(m_deferredTick, &QTimer::timeout, this, [this] {
        // Still due only if the game runs on: a game ended since stays ended.
        if (m_countdownOn && Timer1->isActive()) {
            Timer1Timer();
        }
    });
    // A box that opens stands the game still: the tick is no longer due.
    if (const ModalSession *session = ModalSession::instance()) {
        connect(session, &ModalSession::opened, m_deferredTick, &QTimer::stop);
    }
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
        m_deferredTick->start();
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

void TForm1::previewKey(unsigned char &key) {
    FormKeyPress(key);
}

// A key on a control that takes no text (an operation button), or on the window itself.
void TForm1::keyPressEvent(QKeyEvent *event) {
    if (const auto key = typedCharacter(*event)) {
        unsigned char character = *key;
        previewKey(character);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The range field that had the focus runs its exit before the move returns (SpinEdit::followFocus).
void TForm1::focusAnswerField() {
    AnsEdt->setFocus(Qt::OtherFocusReason);
}

EditField *TForm1::editField(engine::TextField field) const {
    switch (field) {
        case engine::TextField::EqEdt:
            return EqEdt;
        case engine::TextField::AnsEdt:
            return AnsEdt;
        case engine::TextField::TimeLeftEdt:
            return TimeLeftEdt;
        case engine::TextField::RightEdt:
            return RightEdt;
        case engine::TextField::WrongEdt:
            return WrongEdt;
    }
    return nullptr;
}

SpinEdit *TForm1::spinEdit(engine::BoundField field) const {
    return field == engine::BoundField::LowEdt ? LowEdt : HighEdt;
}

std::string TForm1::text(engine::TextField field) const {
    return toProgramText(editField(field)->text());
}

void TForm1::setText(engine::TextField field, const std::string &text) {
    editField(field)->setText(fromProgramText(text));
    emit textWritten(field);
}

std::int32_t TForm1::value(engine::BoundField field) const {
    return spinEdit(field)->value();
}

void TForm1::setValue(engine::BoundField field, std::int32_t value) {
    spinEdit(field)->setValue(value);
}

int TForm1::operationIndex() const {
    return OperatorBox->itemIndex();
}

void TForm1::setCountdown(bool on) {
    // A game abandoned by closing the window stays stopped while its handlers unwind; under a
    // message box the game stands still, whatever asks to go on.
    if (on == m_countdownOn || (on && (m_closing || ModalSession::openBox() != nullptr))) {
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
