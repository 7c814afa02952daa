#include "ui/tform1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <string_view>
#include <type_traits>
#include <variant>

#include "config.h"
#include "engine/keyrouting.h"
#include "ui/application.h"
#include "ui/controls/bevelpanel.h"
#include "ui/controls/editfield.h"
#include "ui/controls/label.h"
#include "ui/controls/radiogroup.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/statictext.h"
#include "ui/input/programtext.h"
#include "ui/input/typedcharacter.h"
#include "ui/layout/tnobderesizerpanel.h"
#include "ui/look/classicstyle.h"
#include "ui/look/fontresolution.h"
#include "ui/platform/alertplayer.h"
#include "ui/platform/applicationicon.h"
#include "ui/platform/windowmanager.h"
#include "ui/windowaccessibility.h"

namespace {

// Two lines: the range bounds the operands, or the quotient and the divisor of a division.
constexpr std::string_view RangeLabelText =
    "(intervallo degli operandi per +, -, e \xD7,\r intervallo del quoziente per \xF7)";

}  // namespace

TForm1::TForm1(AlertPlayer &alerts, QWidget *parent)
    : QWidget(parent), m_gameWindow(*this, *this, alerts) {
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
    EqEdt->setFocus(Qt::OtherFocusReason);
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
                WindowControls &controls = *this;
                using Control =
                    std::remove_pointer_t<std::remove_reference_t<decltype(controls.*member)>>;
                controls.*member = build<Control>(design, parent);
            },
            design.member);
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    // A coarse timer may be off by 5% a tick: a game must last its 60 seconds.
    Timer1->setTimerType(Qt::PreciseTimer);
}

void TForm1::scaleToScreenResolution(int dpi) {
    scaleDesignToScreen(*this, *this, dpi);
}

void TForm1::setTabOrder() {
    QWidget *const order[] = {EqEdt,   AnsEdt,      OperatorBox, LowEdt,
                              HighEdt, TimeLeftEdt, RightEdt,    WrongEdt};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        QWidget::setTabOrder(order[i], order[i + 1]);
    }
}

void TForm1::bindEvents() {
    using engine::DrillGame;
    setKeyPreview(m_gameWindow.keyPressHandler(&DrillGame::FormKeyPress));
    AnsEdt->setOnKeyPress(m_gameWindow.keyPressHandler(&DrillGame::AnsEdtKeyPress));
    connect(Startmsg, &StaticText::clicked, &m_gameWindow,
            m_gameWindow.handler(&DrillGame::StartmsgClickClick));
    connect(StopMsg, &StaticText::clicked, &m_gameWindow,
            m_gameWindow.handler(&DrillGame::StopMsgClick));
    // One shared exit handler; its connection ends with the game's adapter, before the window's
    // fields lose the focus as the window goes.
    for (SpinEdit *range : {LowEdt, HighEdt}) {
        range->setOnKeyPress(m_gameWindow.rangeFilter(*range));
        connect(range, &SpinEdit::exited, &m_gameWindow,
                m_gameWindow.handler(&DrillGame::ValEdtExit));
    }
    connect(Timer1, &QTimer::timeout, &m_gameWindow, &GameWindowAdapter::tick);
    auto *const accessibility = new WindowAccessibility(*this, *this);
    connect(&m_gameWindow, &GameWindowAdapter::textWritten, accessibility,
            &WindowAccessibility::textWritten);
}

void TForm1::FormActivate() {
    m_gameWindow.random().randomize();
    OperatorBox->setItemIndex(0);
    RangeLbl->setText(fromProgramText(RangeLabelText));
    FormResize();
}

void TForm1::FormResize() {
    Schermo->setGeometry(rect());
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
    m_gameWindow.close();
    event->accept();
    QCoreApplication::exit(0);
}

// A key on a control that takes no text (an operation button), or on the window itself: no field
// edits what the window leaves.
void TForm1::keyPressEvent(QKeyEvent *event) {
    if (const auto key = typedCharacter(*event)) {
        engine::routeTypedCharacter(*key, keyPreview(), nullptr);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

std::unique_ptr<QWidget> startGameWindow(AlertPlayer &alerts) {
    auto form = std::make_unique<TForm1>(alerts);
    const bool managed = windowManagerRunning();
    if (!managed) {
        // On a bare X server nobody maximizes the window: it takes the screen's size before it is
        // shown, so that it is laid out and drawn once, at that size.
        form->setGeometry(form->screen()->availableGeometry());
    }
    showFirstMaximized(*form);
    if (!managed) {
        // Nor does anybody hand it the focus.
        form->activateWindow();
    }
    return form;
}
