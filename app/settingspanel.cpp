// The settings panel: text font, map size in cells and the print position offsets.
#include "app/settingspanel.h"

#include "core/uistyle.h"
#include "map/mapdocument.h"
#include "map/sizerule.h"
#include "print/printsettings.h"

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

SettingsPanel::SettingsPanel(MapDocument &document, PrintSettings &printSettings, QWidget *parent)
    : SidePanel(Layout::Panel, QStringLiteral("　設定"), parent)
    , m_document(document)
    , m_printSettings(printSettings)
{
    addCaption(QStringLiteral("フォント"), Layout::FontCaption);
    addCaption(QStringLiteral("地図サイズ"), Layout::SizeCaption);
    addCaption(QStringLiteral("マス　x"), Layout::ColumnsCaption);
    addCaption(QStringLiteral("マス"), Layout::RowsCaption);
    addCaption(QStringLiteral("※ 3 x 3 ～ 32 x 24 まで"), Layout::LimitsCaption);
    addCaption(QStringLiteral("印刷位置調節(mm)"), Layout::OffsetCaption);
    addCaption(QStringLiteral("上へ(-)下へ(+)"), Layout::VerticalCaption);
    addCaption(QStringLiteral("左へ(-)右へ(+)"), Layout::HorizontalCaption);
    connect(&m_document, &MapDocument::resized, this, &SettingsPanel::mapResized);
}

QLineEdit *SettingsPanel::columnsBox()
{
    build();
    return m_columns;
}

QLineEdit *SettingsPanel::rowsBox()
{
    build();
    return m_rows;
}

QLabel *SettingsPanel::sizeLabel()
{
    build();
    return m_size;
}

QComboBox *SettingsPanel::fontList()
{
    build();
    return m_fonts;
}

QLineEdit *SettingsPanel::verticalOffsetBox()
{
    build();
    return m_offsetVertical;
}

QLineEdit *SettingsPanel::horizontalOffsetBox()
{
    build();
    return m_offsetHorizontal;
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
    m_fonts->setEditable(false);
    m_fonts->setGeometry(Layout::Fonts);
    connect(m_fonts, &QComboBox::activated, this,
            [this](int index) { emit fontChosen(m_fonts->itemText(index)); });

    // The input method is asked for half-width digits, the only ones the
    // size rule reads: a full-width "１２" would be refused without a word.
    m_columns = addBox(Layout::Columns, 2, QString(), Qt::ImhDigitsOnly);
    m_rows = addBox(Layout::Rows, 2, QString(), Qt::ImhDigitsOnly);

    m_size = new QLabel(this);
    m_size->setGeometry(Layout::Size);
    m_size->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_size->setFrameShape(QFrame::Box);
    m_size->setLineWidth(1);
    m_size->setAttribute(Qt::WA_TranslucentBackground);

    m_offsetVertical = addBox(Layout::VerticalOffset, 5, m_printSettings.verticalOffsetText,
                              Qt::ImhFormattedNumbersOnly);
    m_offsetHorizontal = addBox(Layout::HorizontalOffset, 5,
                                m_printSettings.horizontalOffsetText, Qt::ImhFormattedNumbersOnly);
    connect(m_offsetVertical, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_printSettings.verticalOffsetText = text; });
    connect(m_offsetHorizontal, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_printSettings.horizontalOffsetText = text; });

    listFonts();
    mapResized(m_document.cells());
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
    EditUnit unit = m_document.beginEdit(EditAction::ResizeMap);
    m_applying = true;
    unit.resize(*cells);
    m_applying = false;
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
