#include "ui/platform/messagebox.h"

#include <QWidget>

#include "ui/platform/inputgate.h"
#include "ui/platform/messagedialog.h"

void showMessageBox(QWidget *parent, const QString &text) {
    MessageDialog box(parent);
    box.setText(text);
    InputGate::instance().runModal(box);
}

QString errorBoxText(const QString &errorText) {
    if (!errorText.isEmpty() && errorText.back() > QLatin1Char('.'))
        return errorText + QLatin1Char('.');
    return errorText;
}

void showErrorBox(QWidget *parent, const QString &errorText) {
    MessageDialog box(parent);
    box.setIcon(QMessageBox::Critical);
    box.setText(errorBoxText(errorText));
    InputGate::instance().runModal(box);
}
