// The settings panel: text font, map size in cells and the print position offsets.
#pragma once

#include "app/sidepanel.h"

class MapDocument;
class QComboBox;
class QLabel;
class QLineEdit;

class SettingsPanel : public SidePanel
{
    Q_OBJECT
public:
    // The size boxes show the document's size and set it through the size rule.
    explicit SettingsPanel(MapDocument &document, QWidget *parent = nullptr);

    QLineEdit *columnsBox() const { return m_columns; }
    QLineEdit *rowsBox() const { return m_rows; }
    QLabel *sizeLabel() const { return m_size; }
    QComboBox *fontList() const { return m_fonts; }
    QLineEdit *verticalOffsetBox() const { return m_offsetVertical; }
    QLineEdit *horizontalOffsetBox() const { return m_offsetHorizontal; }

    // Sorted, with the list's own font selected where it is offered.
    void fillFontList(const QStringList &families);

    // Runs on every change of either box, typed or set from code: reads both
    // and refuses silently what lies outside the limits.
    void applyMapSize();

signals:
    // The user chose a font from the list.
    void fontChosen(const QString &family);

private:
    void mapResized(QSize cells);
    QLineEdit *addBox(QPoint topLeft, QSize size, int maxLength, const QString &text,
                      Qt::InputMethodHints hints);

    MapDocument &m_document;
    // The boxes' own change is being applied, so they already say what the map is.
    bool m_applying = false;
    QComboBox *m_fonts;
    QLineEdit *m_columns;
    QLineEdit *m_rows;
    QLabel *m_size;
    QLineEdit *m_offsetVertical;
    QLineEdit *m_offsetHorizontal;
};
