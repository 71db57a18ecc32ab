// The print dialog: the printer jobs go to and the number of copies, asked before every print.
#pragma once

#include "model/print/printerfile.h"

#include <QDialog>
#include <QFont>

class PrinterService;
class Prompter;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class PrintDialog : public QDialog
{
    Q_OBJECT
public:
    PrintDialog(PrinterService &printers, Prompter &prompter, PrinterFile printerFile,
                const QIcon &icon, QWidget *parent = nullptr);

    // Shows the dialog modally, reading the printers and the remembered
    // choice the first time only; true when the user started the job. Either
    // way the chosen printer is current afterwards.
    bool ask();

    QString copiesText() const;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setCopiesText(const QString &text);
    void fitCopies();
    void load();
    void choosePrinter();
    void finish(bool started);

    PrinterService &m_service;
    Prompter &m_prompter;
    PrinterFile m_printerFile;
    bool m_loaded = false;

    QComboBox *m_printers = nullptr;
    QLabel *m_note = nullptr;
    QPushButton *m_properties = nullptr;
    QLineEdit *m_copies = nullptr;
    QFont m_copiesFont;
    QPushButton *m_up = nullptr;
    QPushButton *m_down = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_cancel = nullptr;
};
