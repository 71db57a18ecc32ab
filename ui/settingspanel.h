// The settings panel: text font, map size in cells and the print position offsets.
#pragma once

#include "ui/sidepanel.h"

#include <QStringList>

class MapEditor;
class QComboBox;
class QLabel;
class QLineEdit;

class SettingsPanel : public SidePanel
{
    Q_OBJECT
public:
    // The size boxes show the map's size and hand the editor every size the
    // size rule lets through; the offset boxes show the print settings'
    // texts and hand it every edit; the font list hands it the chosen font.
    explicit SettingsPanel(MapEditor &editor, QWidget *parent = nullptr);

    // Sorted, with the list's own font selected where it is offered.
    void fillFontList(const QStringList &families);

    // The controls are built when the panel is first shown: its text boxes
    // take longer to set up than everything the window shows at start-up.
    // Built, they show the map's size.
    void setVisible(bool visible) override;

private:
    void build();
    // Runs on every change of either box, typed or set from code: reads both
    // and refuses silently what lies outside the limits.
    void applyMapSize();
    void applyOffsets();
    void listFonts();
    void mapResized(QSize cells);
    QLineEdit *addBox(const QRect &geometry, int maxLength, const QString &text,
                      Qt::InputMethodHints hints);

    MapEditor &m_editor;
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
