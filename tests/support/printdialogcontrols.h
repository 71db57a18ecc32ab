// The print dialog's controls, found by their object names as the tests reach them.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

struct PrintDialogControls
{
    explicit PrintDialogControls(const QWidget &dialog)
        : printerList(find<QComboBox>(dialog, "printerList"))
        , note(find<QLabel>(dialog, "note"))
        , propertiesButton(find<QPushButton>(dialog, "propertiesButton"))
        , copiesBox(find<QLineEdit>(dialog, "copiesBox"))
        , upButton(find<QPushButton>(dialog, "upButton"))
        , downButton(find<QPushButton>(dialog, "downButton"))
        , startButton(find<QPushButton>(dialog, "startButton"))
        , cancelButton(find<QPushButton>(dialog, "cancelButton"))
    {
    }

    QComboBox *printerList;
    QLabel *note;
    QPushButton *propertiesButton;
    QLineEdit *copiesBox;
    QPushButton *upButton;
    QPushButton *downButton;
    QPushButton *startButton;
    QPushButton *cancelButton;

private:
    // A missing control ends the run: every test after it would only crash.
    template<typename T>
    static T *find(const QWidget &dialog, const char *name)
    {
        T *found = dialog.findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("The print dialog has no control named %s", name);
        return found;
    }
};
