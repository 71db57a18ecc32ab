// The settings panel: text font, map size in cells and the print position offsets.
#pragma once

#include "app/sidepanel.h"

class QComboBox;
class QLabel;
class QLineEdit;

class SettingsPanel : public SidePanel
{
    Q_OBJECT
public:
    explicit SettingsPanel(QWidget *parent = nullptr);

    QLineEdit *columnsBox() const { return m_columns; }
    QLineEdit *rowsBox() const { return m_rows; }
    QLabel *sizeLabel() const { return m_size; }
    QComboBox *fontList() const { return m_fonts; }
    QLineEdit *verticalOffsetBox() const { return m_offsetVertical; }
    QLineEdit *horizontalOffsetBox() const { return m_offsetHorizontal; }

    // Sorted, with the list's own font selected where it is offered.
    void fillFontList(const QStringList &families);

signals:
    // The user chose a font from the list.
    void fontChosen(const QString &family);

private:
    QLineEdit *addBox(QPoint topLeft, QSize size, int maxLength, const QString &text);

    QComboBox *m_fonts;
    QLineEdit *m_columns;
    QLineEdit *m_rows;
    QLabel *m_size;
    QLineEdit *m_offsetVertical;
    QLineEdit *m_offsetHorizontal;
};
