#pragma once

#include <QString>

class QWidget;

// Shows text in a box with one "OK" button and returns when the player has closed it. Meanwhile
// the program's other windows take no input, but closing the main window still ends the program.
// Its caption is the application's title; a carriage return in text starts a new line. While
// another box is open it shows nothing and returns at once (ModalSession::run).
void showMessageBox(QWidget *parent, const QString &text);

// errorText as the error box shows it: a full stop is added when its last character sorts
// after ".".
QString errorBoxText(const QString &errorText);

// Shows an error in the application's error box: the stop icon, the text and one "OK" button;
// like a message box, never over another box.
void showErrorBox(QWidget *parent, const QString &errorText);
