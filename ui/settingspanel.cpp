// The settings panel: text font, map size in cells and the print position offsets.
#include "ui/settingspanel.h"

#include "core/uistyle.h"
#include "editor/mapeditor.h"
#include "model/map/sizerule.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// Where everything lies, in the panel's own pixels, its frame included.
namespace Layout {
constexpr QSize Panel(281, 353);
constexpr QRect Fonts(97, 73, 153, 20);
constexpr QRect Columns(113, 129, 33, 18);
constexpr QRect Rows(201, 129, 33, 18);
constexpr QRect Size(113, 177, 121, 16);
constexpr QRect VerticalOffset(185, 241, 65, 18);
constexpr QRect HorizontalOffset(185, 273, 65, 18);
constexpr QPoint FontCaption(33, 73);
constexpr QPoint SizeCaption(33, 129);
constexpr QPoint ColumnsCaption(153, 129);
constexpr QPoint RowsCaption(241, 129);
constexpr QPoint LimitsCaption(113, 153);
constexpr QPoint OffsetCaption(33, 217);
constexpr QPoint VerticalCaption(97, 241);
constexpr QPoint HorizontalCaption(97, 273);
} // namespace Layout

} // namespace

SettingsPanel::SettingsPanel(MapEditor &editor, QWidget *parent)
    : SidePanel(Layout::Panel, QStringLiteral("　設定"), parent)
    , m_editor(editor)
{
    addCaption(QStringLiteral("フォント"), Layout::FontCaption);
    addCaption(QStringLiteral("地図サイズ"), Layout::SizeCaption);
    addCaption(QStringLiteral("マス　x"), Layout::ColumnsCaption);
    addCaption(QStringLiteral("マス"), Layout::RowsCaption);
    addCaption(QStringLiteral("※ 3 x 3 ～ 32 x 24 まで"), Layout::LimitsCaption);
    addCaption(QStringLiteral("印刷位置調節(mm)"), Layout::OffsetCaption);
    addCaption(QStringLiteral("上へ(-)下へ(+)"), Layout::VerticalCaption);
    addCaption(QStringLiteral("左へ(-)右へ(+)"), Layout::HorizontalCaption);
    connect(&m_editor.document(), &MapDocument::resized, this, &SettingsPanel::mapResized);
}

void SettingsPanel::setVisible(bool visible)
{
    // Built while still hidden, the controls show with the panel.
    if (visible)
        build();
    SidePanel::setVisible(visible);
}

void SettingsPanel::build()
{
    if (m_fonts)
        return;
    m_fonts = new QComboBox(this);
    m_fonts->setObjectName(QStringLiteral("fontList"));
    m_fonts->setEditable(false);
    m_fonts->setGeometry(Layout::Fonts);
    // The captions are drawn on the panel, so each control carries its own
    // for a screen reader. A drop-down list is named by what it shows and
    // tied to its caption by a label, which stays hidden behind the drawn one.
    auto *fontCaption = new QLabel(QStringLiteral("フォント"), this);
    fontCaption->hide();
    fontCaption->setBuddy(m_fonts);
    m_fonts->setAccessibleName(QStringLiteral("フォント"));
    connect(m_fonts, &QComboBox::activated, this,
            [this](int index) { m_editor.setTextFamily(m_fonts->itemText(index)); });

    // The input method is asked for half-width digits, the only ones the
    // size rule reads: a full-width "１２" would be refused without a word.
    m_columns = addBox(Layout::Columns, 2, QString(), Qt::ImhDigitsOnly);
    m_columns->setObjectName(QStringLiteral("columnsBox"));
    m_rows = addBox(Layout::Rows, 2, QString(), Qt::ImhDigitsOnly);
    m_rows->setObjectName(QStringLiteral("rowsBox"));
    for (QLineEdit *box : {m_columns, m_rows})
        box->setAccessibleName(QStringLiteral("地図サイズ"));
    m_columns->setAccessibleDescription(QStringLiteral("横のマス数 (3 ～ 32)"));
    m_rows->setAccessibleDescription(QStringLiteral("縦のマス数 (3 ～ 24)"));

    m_size = new QLabel(this);
    m_size->setObjectName(QStringLiteral("sizeLabel"));
    m_size->setGeometry(Layout::Size);
    m_size->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_size->setFrameShape(QFrame::Box);
    m_size->setLineWidth(1);
    m_size->setAttribute(Qt::WA_TranslucentBackground);

    const PrintSettings &offsets = m_editor.printSettings();
    m_offsetVertical = addBox(Layout::VerticalOffset, 5, offsets.verticalOffsetText,
                              Qt::ImhFormattedNumbersOnly);
    m_offsetVertical->setObjectName(QStringLiteral("verticalOffsetBox"));
    m_offsetHorizontal = addBox(Layout::HorizontalOffset, 5, offsets.horizontalOffsetText,
                                Qt::ImhFormattedNumbersOnly);
    m_offsetHorizontal->setObjectName(QStringLiteral("horizontalOffsetBox"));
    m_offsetVertical->setAccessibleName(QStringLiteral("上へ(-)下へ(+)"));
    m_offsetHorizontal->setAccessibleName(QStringLiteral("左へ(-)右へ(+)"));
    for (QLineEdit *box : {m_offsetVertical, m_offsetHorizontal})
        box->setAccessibleDescription(QStringLiteral("印刷位置調節(mm)"));
    connect(m_offsetVertical, &QLineEdit::textChanged, this, &SettingsPanel::applyOffsets);
    connect(m_offsetHorizontal, &QLineEdit::textChanged, this, &SettingsPanel::applyOffsets);

    listFonts();
    mapResized(m_editor.document().cells());
    connect(m_columns, &QLineEdit::textChanged, this, &SettingsPanel::applyMapSize);
    connect(m_rows, &QLineEdit::textChanged, this, &SettingsPanel::applyMapSize);

    // Only the panel's own surface and title bar hide the toolbar's highlight.
    for (QWidget *control : {static_cast<QWidget *>(m_fonts), static_cast<QWidget *>(m_size)})
        control->setAttribute(Qt::WA_NoMousePropagation);
}

QLineEdit *SettingsPanel::addBox(const QRect &geometry, int maxLength, const QString &text,
                                 Qt::InputMethodHints hints)
{
    auto *box = new QLineEdit(text, this);
    box->setGeometry(geometry);
    box->setMaxLength(maxLength);
    box->setTextMargins(0, 0, 0, 0);
    box->setAttribute(Qt::WA_NoMousePropagation);
    box->setInputMethodHints(hints);
    return box;
}

void SettingsPanel::fillFontList(const QStringList &families)
{
    m_families = families;
    if (m_fonts)
        listFonts();
}

void SettingsPanel::listFonts()
{
    QStringList sorted = UiStyle::plainFamilies(m_families);
    sorted.sort(Qt::CaseInsensitive);
    m_fonts->clear();
    m_fonts->addItems(sorted);
    // The list's own font by the name the program gives it, whichever
    // installed family stands in for it here.
    m_fonts->setCurrentIndex(m_fonts->findText(UiStyle::family(UiStyle::Gothic)));
}

void SettingsPanel::applyMapSize()
{
    const std::optional<QSize> cells = SizeRule::cells(m_columns->text(), m_rows->text());
    if (!cells)
        return;
    m_applying = true;
    m_editor.resizeMap(*cells);
    m_applying = false;
}

void SettingsPanel::applyOffsets()
{
    m_editor.setPrintOffsets(m_offsetVertical->text(), m_offsetHorizontal->text());
}

void SettingsPanel::mapResized(QSize cells)
{
    // Not built yet, the controls read the size when they are.
    if (!m_fonts)
        return;
    const QSize outer = SizeRule::outerSize(cells);
    m_size->setText(QStringLiteral(" ( %1 x %2 )").arg(outer.width()).arg(outer.height()));
    if (m_applying)
        return;
    // A size that came from elsewhere, an opened map's, shows in the boxes as
    // plain numbers; the rule has run already.
    const QSignalBlocker columnsQuiet(m_columns);
    const QSignalBlocker rowsQuiet(m_rows);
    m_columns->setText(QString::number(cells.width()));
    m_rows->setText(QString::number(cells.height()));
}
