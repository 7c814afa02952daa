#pragma once

#include <QTimer>
#include <QWidget>

#include "engine/drillgame.h"
#include "engine/gamewindow.h"
#include "runtime/randomgenerator.h"
#include "ui/input/keypreview.h"

class AlertPlayer;
class BevelPanel;
class EditField;
class Label;
class RadioGroup;
class SpinEdit;
class StaticText;
class TNoBDEResizerPanel;
struct ControlDesign;

// The game's one window: every control at its designed place (ui/windowdesign.cpp) and the
// bindings of the window's events to the game. Every character typed into the window reaches
// FormKeyPress first, wherever the focus is: an edit field asks the window (KeyPreview) before its
// own handler, and keys on the controls that take no text come up to the window. The window, its
// controls and its event handlers keep the program's fixed names.
class TForm1 : public QWidget, public KeyPreview, private engine::GameWindow {
    Q_OBJECT
public:
    static constexpr QSize DesignClientSize{634, 451};
    static constexpr QPoint RestoredPosition{83, 75};
    static constexpr int DesignDpi = 96;

    explicit TForm1(AlertPlayer &alerts, QWidget *parent = nullptr);
    ~TForm1() override;

    const engine::DrillGame &game() const { return m_game; }
    runtime::RandomGenerator &random() { return m_random; }
    bool activated() const { return m_activated; }

    // The window is designed at 96 pixels per inch, where the window font's cell is 18 pixels;
    // on another screen the fonts follow its resolution and, if the text height changed, so do
    // the positions and sizes. Done once, at creation.
    void scaleToScreenResolution(int dpi);

    // Event handlers, named after the control and the event they serve: the program's fixed names.
    void FormActivate();
    void FormResize();
    void FormKeyPress(unsigned char &key);
    void AnsEdtKeyPress(unsigned char &key);
    void ValEdtExit();
    void StartmsgClickClick();
    void StopMsgClick();
    void Timer1Timer();

    // KeyPreview: FormKeyPress.
    void previewKey(unsigned char &key) override;

    // The controls under the program's fixed names, each designed in one row of windowDesign().
    TNoBDEResizerPanel *Schermo = nullptr;
    Label *Label1 = nullptr;
    Label *RangeLbl = nullptr;
    EditField *EqEdt = nullptr;
    EditField *AnsEdt = nullptr;
    StaticText *StaticText1 = nullptr;
    RadioGroup *OperatorBox = nullptr;
    StaticText *StaticText2 = nullptr;
    StaticText *StaticText3 = nullptr;
    StaticText *StaticText4 = nullptr;
    SpinEdit *LowEdt = nullptr;
    SpinEdit *HighEdt = nullptr;
    StaticText *Startmsg = nullptr;
    StaticText *StopMsg = nullptr;
    StaticText *StaticText7 = nullptr;
    StaticText *StaticText10 = nullptr;
    StaticText *StaticText11 = nullptr;
    BevelPanel *Panel1 = nullptr;
    Label *Label3 = nullptr;
    EditField *TimeLeftEdt = nullptr;
    EditField *RightEdt = nullptr;
    StaticText *StaticText8 = nullptr;
    EditField *WrongEdt = nullptr;
    StaticText *StaticText9 = nullptr;
    QTimer *Timer1 = nullptr;

signals:
    // The game wrote into a field, whether or not the field already showed that text.
    void textWritten(engine::TextField field);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    // The control a row of the window's design describes.
    QWidget *control(const ControlDesign &design) const;
    void setTabOrder();
    void bindEvents();
    // Runs an event handler; an error that escapes it is shown in the error box. False after
    // an error.
    template <typename Handler>
    bool guarded(Handler &&handler);

    // engine::GameWindow
    void focusAnswerField() override;
    std::string text(engine::TextField field) const override;
    void setText(engine::TextField field, const std::string &text) override;
    std::int32_t value(engine::BoundField field) const override;
    void setValue(engine::BoundField field, std::int32_t value) override;
    int operationIndex() const override;
    void setCountdown(bool on) override;
    bool countdownOn() const override;
    void showMessage(const std::string &text) override;
    void messageBeep(engine::Alert alert) override;
    void processMessages() override;

    EditField *editField(engine::TextField field) const;
    SpinEdit *spinEdit(engine::BoundField field) const;

    AlertPlayer &m_alerts;
    runtime::RandomGenerator m_random;
    engine::DrillGame m_game{*this, m_random};
    bool m_countdownOn = false;
    bool m_activated = false;
    bool m_inTick = false;
    bool m_tickDeferred = false;
    // The tick that waited for the one before it, once that one has finished.
    QTimer *m_deferredTick = nullptr;
    bool m_closing = false;
};
