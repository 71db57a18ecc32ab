// A printer's page setup as the program's jobs use it: the paper, the orientation and the margins of the page as it will print.
#pragma once

#include "model/print/printlayout.h"

#include <QDialog>
#include <QList>
#include <QPageLayout>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

class PageSetupDialog : public QDialog
{
    Q_OBJECT
public:
    // `offered` are the sheets the printer takes, upright, each with the
    // margins its driver cannot print in; `sheet` is the one the next job
    // uses, upright with its margins, and `turn` the way the driver lays a
    // landscape page onto it. The dialog shows the page in `orientation`,
    // its margins turned with it.
    PageSetupDialog(const QString &printerName, const QList<QPageLayout> &offered,
                    const QPageLayout &sheet, QPageLayout::Orientation orientation,
                    PrintLayout::LandscapeTurn turn, QWidget *parent = nullptr);

    // The sheet as the user left it, upright; exactly the one given when
    // neither the paper nor a margin was changed.
    QPageLayout sheet() const;
    QPageLayout::Orientation orientation() const;

private:
    void showPaper(int index, QMarginsF sheetMargins);
    void turnTo(QPageLayout::Orientation orientation);
    QMarginsF shownMargins() const;
    QMarginsF shownSheetMargins() const;

    const QPageLayout m_given;
    const PrintLayout::LandscapeTurn m_turn;
    QList<QPageLayout> m_offered;
    QPageLayout::Orientation m_orientation;
    bool m_changed = false;
    // Set while the dialog itself fills the boxes, which is no change.
    bool m_filling = false;

    QComboBox *m_paper = nullptr;
    QRadioButton *m_portrait = nullptr;
    QRadioButton *m_landscape = nullptr;
    QDoubleSpinBox *m_top = nullptr;
    QDoubleSpinBox *m_bottom = nullptr;
    QDoubleSpinBox *m_left = nullptr;
    QDoubleSpinBox *m_right = nullptr;
};
