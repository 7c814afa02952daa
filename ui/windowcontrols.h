#pragma once

class BevelPanel;
class EditField;
class Label;
class QTimer;
class RadioGroup;
class SpinEdit;
class StaticText;
class TNoBDEResizerPanel;

// The controls of the game's window under the program's fixed names, each designed in one row of
// windowDesign(): what the design, the game's adapter and the accessibility code reach of the
// window.
struct WindowControls {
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
};
