// The settings panel: text font, map size in cells and the print position offsets.
#pragma once

#include "app/sidepanel.h"

#include <QStringList>

class MapDocument;
struct PrintSettings;
class QComboBox;
class QLabel;
class QLineEdit;

class SettingsPanel : public SidePanel
{
    Q_OBJECT
public:
    // The size boxes show the document's size and set it through the size
    // rule; the offset boxes show the print settings' texts and write every
    // edit back into them.
    SettingsPanel(MapDocument &document, PrintSettings &printSettings, QWidget *parent = nullptr);

    // The controls are built when the panel is first shown or one of them is
    // first asked for: its text boxes take longer to set up than everything
    // the window shows at start-up. Built, they show the document's size.
    QLineEdit *columnsBox();
    QLineEdit *rowsBox();
    QLabel *sizeLabel();
    QComboBox *fontList();
    QLineEdit *verticalOffsetBox();
    QLineEdit *horizontalOffsetBox();

    // Sorted, with the list's own font selected where it is offered.
    void fillFontList(const QStringList &families);

    void setVisible(bool visible) override;

    // Runs on every change of either box, typed or set from code: reads both
    // and refuses silently what lies outside the limits.
    void applyMapSize();

signals:
    // The user chose a font from the list.
    void fontChosen(const QString &family);

private:
    void build();
    void listFonts();
    void mapResized(QSize cells);
    QLineEdit *addBox(const QRect &geometry, int maxLength, const QString &text,
                      Qt::InputMethodHints hints);

    MapDocument &m_document;
    PrintSettings &m_printSettings;
    // The boxes' own change is being applied, so they already say what the map is.
    bool m_applying = false;
    QStringList m_families;
    QComboBox *m_fonts = nullptr;
    QLineEdit *m_columns = nullptr;
    QLineEdit *m_rows = nullptr;
    QLabel *m_size = nullptr;
    QLineEdit *m_offsetVertical = nullptr;
    QLineEdit *m_offsetHorizontal = nullptr;
};
