// A printer's page setup as the program's jobs use it: the paper, the orientation and the margins of the page as it will print.
#include "ui/print/pagesetupdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QDoubleSpinBox *marginBox(const QString &name)
{
    auto *box = new QDoubleSpinBox;
    box->setObjectName(name);
    // The printing system gives margins in hundredths of a millimetre.
    box->setDecimals(2);
    box->setSingleStep(1.0);
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}

bool sameSize(const QPageLayout &a, const QPageLayout &b)
{
    const QSizeF sa = a.fullRect(QPageLayout::Millimeter).size();
    const QSizeF sb = b.fullRect(QPageLayout::Millimeter).size();
    return qAbs(sa.width() - sb.width()) < 0.5 && qAbs(sa.height() - sb.height()) < 0.5;
}

} // namespace

PageSetupDialog::PageSetupDialog(const QString &printerName, const QList<QPageLayout> &offered,
                                 const QPageLayout &sheet, QPageLayout::Orientation orientation,
                                 PrintLayout::LandscapeTurn turn, QWidget *parent)
    : QDialog(parent)
    , m_given(sheet)
    , m_turn(turn)
    , m_offered(offered)
    , m_orientation(orientation)
{
    setWindowTitle(QStringLiteral("プロパティ - %1").arg(printerName));
    setObjectName(QStringLiteral("pageSetup"));

    m_paper = new QComboBox;
    m_paper->setObjectName(QStringLiteral("paperList"));
    int given = -1;
    for (int i = 0; i < m_offered.size() && given < 0; ++i) {
        if (sameSize(m_offered[i], sheet))
            given = i;
    }
    if (given < 0) {
        // The sheet in use stays offered even when the driver lists it no
        // longer, with the margins it has now as the least.
        m_offered.prepend(sheet);
        given = 0;
    }
    for (const QPageLayout &paper : std::as_const(m_offered))
        m_paper->addItem(paper.pageSize().name());

    m_portrait = new QRadioButton(QStringLiteral("縦"));
    m_portrait->setObjectName(QStringLiteral("portraitButton"));
    m_landscape = new QRadioButton(QStringLiteral("横"));
    m_landscape->setObjectName(QStringLiteral("landscapeButton"));
    auto *orientationBox = new QGroupBox(QStringLiteral("印刷の向き"));
    auto *orientationRow = new QHBoxLayout(orientationBox);
    orientationRow->addWidget(m_portrait);
    orientationRow->addWidget(m_landscape);

    m_top = marginBox(QStringLiteral("topMargin"));
    m_bottom = marginBox(QStringLiteral("bottomMargin"));
    m_left = marginBox(QStringLiteral("leftMargin"));
    m_right = marginBox(QStringLiteral("rightMargin"));
    auto *marginsBox = new QGroupBox(QStringLiteral("余白（印刷できない部分を含む）"));
    auto *grid = new QGridLayout(marginsBox);
    grid->addWidget(new QLabel(QStringLiteral("上")), 0, 1, Qt::AlignRight);
    grid->addWidget(m_top, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("左")), 1, 0, Qt::AlignRight);
    grid->addWidget(m_left, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("右")), 1, 2, Qt::AlignRight);
    grid->addWidget(m_right, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("下")), 2, 1, Qt::AlignRight);
    grid->addWidget(m_bottom, 2, 2);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("用紙"), m_paper);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(orientationBox);
    layout->addWidget(marginsBox);
    layout->addWidget(buttons);

    m_paper->setCurrentIndex(given);
    (orientation == QPageLayout::Landscape ? m_landscape : m_portrait)->setChecked(true);
    showPaper(given, sheet.margins(QPageLayout::Millimeter));

    connect(m_paper, &QComboBox::activated, this, [this](int index) {
        // A new paper comes with the margins its driver gives it.
        m_changed = true;
        showPaper(index, m_offered[index].margins(QPageLayout::Millimeter));
    });
    connect(m_portrait, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            turnTo(QPageLayout::Portrait);
    });
    connect(m_landscape, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            turnTo(QPageLayout::Landscape);
    });
    for (QDoubleSpinBox *box : {m_top, m_bottom, m_left, m_right}) {
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] {
            if (!m_filling)
                m_changed = true;
        });
    }
}

void PageSetupDialog::showPaper(int index, QMarginsF sheetMargins)
{
    const QPageLayout &paper = m_offered[index];
    const QPageLayout page(paper.pageSize(), m_orientation, QMarginsF());
    const QSizeF extent = page.fullRect(QPageLayout::Millimeter).size();
    const QMarginsF least = PrintLayout::pageMargins(
        m_orientation, paper.margins(QPageLayout::Millimeter), m_turn);
    const QMarginsF shown = PrintLayout::pageMargins(m_orientation, sheetMargins, m_turn);
    m_filling = true;
    // Neither margin of a pair may reach past the middle of the page, so
    // something is always left to print on.
    const auto fill = [](QDoubleSpinBox *box, double minimum, double across, double value) {
        box->setRange(minimum, std::max(minimum, across / 2 - 0.01));
        box->setValue(value);
    };
    fill(m_left, least.left(), extent.width(), shown.left());
    fill(m_right, least.right(), extent.width(), shown.right());
    fill(m_top, least.top(), extent.height(), shown.top());
    fill(m_bottom, least.bottom(), extent.height(), shown.bottom());
    m_filling = false;
}

void PageSetupDialog::turnTo(QPageLayout::Orientation orientation)
{
    if (orientation == m_orientation)
        return;
    // The margins belong to the sheet: they turn with the page.
    const QMarginsF sheetMargins = shownSheetMargins();
    m_orientation = orientation;
    showPaper(m_paper->currentIndex(), sheetMargins);
}

QMarginsF PageSetupDialog::shownMargins() const
{
    return {m_left->value(), m_top->value(), m_right->value(), m_bottom->value()};
}

QMarginsF PageSetupDialog::shownSheetMargins() const
{
    return PrintLayout::sheetMargins(m_orientation, shownMargins(), m_turn);
}

QPageLayout PageSetupDialog::sheet() const
{
    if (!m_changed)
        return m_given;
    return QPageLayout(m_offered[m_paper->currentIndex()].pageSize(), QPageLayout::Portrait,
                       shownSheetMargins(), QPageLayout::Millimeter);
}

QPageLayout::Orientation PageSetupDialog::orientation() const
{
    return m_orientation;
}
