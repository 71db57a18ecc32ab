// The fill-tile dialog: a cell tile of one background colour with optional frame bands.
#pragma once

#include "model/map/filltilesource.h"
#include "model/map/picture.h"
#include "ui/map/screencentring.h"

#include <QDialog>
#include <array>

class Prompter;
class QPushButton;

class FillTileDialog : public QDialog, public FillTileSource
{
    Q_OBJECT
public:
    FillTileDialog(Prompter &prompter, const QIcon &icon, QWidget *parent = nullptr);

    // Shows the dialog modally; the tile when it ended with OK. Cancel and
    // the close box end it with QDialog::Rejected.
    std::optional<QImage> chooseFillTile() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    enum Side { Top = 0, Right = 1, Bottom = 2, Left = 3 };

    static constexpr Bgr StartBackground = 0x0000FF;
    static constexpr Bgr StartFrame = 0x808080;

    void redrawFillPreview();
    // 0 background, 1 frame.
    void chooseColour(int which);

    Prompter &m_prompter;
    std::array<Bgr, 2> m_colours{StartBackground, StartFrame};
    // The colour dialog opens on the colour last chosen there, for either button.
    Bgr m_dialogColour = Colour::Black;
    Picture m_preview;
    Picture m_result;
    // The tile handed over by the last OK.
    QImage m_handedOver;

    std::array<QPushButton *, 4> m_sides{};
    std::array<QPushButton *, 2> m_colourButtons{};
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QWidget *m_previewBox = nullptr;
    QWidget *m_resultBox = nullptr;
    ScreenCentring m_centring;
};
