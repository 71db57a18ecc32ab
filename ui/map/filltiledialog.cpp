// The fill-tile dialog: a cell tile of one background colour with optional frame bands.
#include "ui/map/filltiledialog.h"

#include "core/prompter.h"
#include "core/uistyle.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int PreviewSize = 64;
constexpr int Band = 4;

// Where everything lies, in pixels within the client area.
namespace Layout {
constexpr QSize Client(312, 206);
constexpr QRect Cancel(144, 176, 73, 25);
constexpr QRect Ok(232, 176, 73, 25);
constexpr QRect FrameColour(224, 128, 73, 25);
constexpr QRect BackgroundColour(224, 64, 73, 25);
constexpr QRect Result(152, 128, 32, 32);
constexpr QRect LeftSide(16, 64, 25, 65);
constexpr QRect BottomSide(48, 136, 65, 25);
constexpr QRect RightSide(120, 64, 25, 65);
constexpr QRect TopSide(48, 32, 65, 25);
constexpr QRect Preview(48, 64, PreviewSize, PreviewSize);
constexpr QRect BackgroundCaption(192, 48, 48, 12);
constexpr QRect FrameCaption(192, 112, 59, 12);
} // namespace Layout

class PictureView : public QWidget
{
public:
    PictureView(const Picture &picture, QWidget *parent)
        : QWidget(parent)
        , m_picture(picture)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        // A picture box takes the focus in the tab order like any control.
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(0, 0, m_picture.image());
    }

private:
    const Picture &m_picture;
};

// A push button whose face is its colour, with no caption.
class ColourButton : public QPushButton
{
public:
    ColourButton(const Bgr &colour, QWidget *parent)
        : QPushButton(parent)
        , m_colour(colour)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter p(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        p.drawControl(QStyle::CE_PushButtonBevel, option);
        const QRect face = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        p.fillRect(face, QColor(Colour::toRgb(m_colour)));
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = face.adjusted(1, 1, -1, -1);
            p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }

private:
    const Bgr &m_colour;
};

QPushButton *pushButton(QWidget *parent, const QRect &geometry, const QString &caption,
                        const QString &name)
{
    auto *button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    button->setObjectName(name);
    // Enter and Escape reach only the focused control: no default button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

FillTileDialog::FillTileDialog(Prompter &prompter, const QIcon &icon, QWidget *parent)
    : QDialog(parent)
    , m_prompter(prompter)
    , m_preview(QSize(PreviewSize, PreviewSize))
    , m_result(QSize(PreviewSize / 2, PreviewSize / 2))
{
    setWindowTitle(QStringLiteral("塗り潰し"));
    setWindowIcon(icon);
    setWindowFlags(UiStyle::fixedDialogFlags());
    setFixedSize(Layout::Client);
    setFont(UiStyle::font(UiStyle::Gothic, 9));
    setModal(true);

    const QString frameCaption = QStringLiteral("囲い線");
    // The upright toggles are too narrow for the caption in a row, so it stands in a column.
    const QString stackedCaption = QStringLiteral("囲\nい\n線");
    m_cancel = pushButton(this, Layout::Cancel, QStringLiteral("キャンセル"),
                          QStringLiteral("cancelButton"));
    m_ok = pushButton(this, Layout::Ok, QStringLiteral("O　　K"), QStringLiteral("okButton"));
    m_colourButtons[1] = new ColourButton(m_colours[1], this);
    m_colourButtons[1]->setGeometry(Layout::FrameColour);
    m_colourButtons[1]->setObjectName(QStringLiteral("frameColourButton"));
    m_colourButtons[0] = new ColourButton(m_colours[0], this);
    m_colourButtons[0]->setGeometry(Layout::BackgroundColour);
    m_colourButtons[0]->setObjectName(QStringLiteral("backgroundColourButton"));
    m_resultBox = new PictureView(m_result, this);
    m_resultBox->setGeometry(Layout::Result);
    m_resultBox->setObjectName(QStringLiteral("resultBox"));
    m_sides[Left] = pushButton(this, Layout::LeftSide, stackedCaption, QStringLiteral("leftSide"));
    m_sides[Bottom] =
        pushButton(this, Layout::BottomSide, frameCaption, QStringLiteral("bottomSide"));
    m_sides[Right] =
        pushButton(this, Layout::RightSide, stackedCaption, QStringLiteral("rightSide"));
    m_sides[Top] = pushButton(this, Layout::TopSide, frameCaption, QStringLiteral("topSide"));
    m_previewBox = new PictureView(m_preview, this);
    m_previewBox->setGeometry(Layout::Preview);
    m_previewBox->setObjectName(QStringLiteral("previewBox"));

    QWidget *order[] = {m_cancel, m_ok, m_colourButtons[1], m_colourButtons[0], m_resultBox,
                        m_sides[Left], m_sides[Bottom], m_sides[Right], m_sides[Top],
                        m_previewBox};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    for (QPushButton *colourButton : m_colourButtons) {
        colourButton->setAutoDefault(false);
        colourButton->setDefault(false);
    }
    // All four read the same caption; a screen reader tells them apart by their side.
    m_sides[Top]->setAccessibleDescription(QStringLiteral("上の辺"));
    m_sides[Right]->setAccessibleDescription(QStringLiteral("右の辺"));
    m_sides[Bottom]->setAccessibleDescription(QStringLiteral("下の辺"));
    m_sides[Left]->setAccessibleDescription(QStringLiteral("左の辺"));
    for (QPushButton *side : m_sides) {
        side->setCheckable(true);
        side->setAccessibleName(frameCaption);
        connect(side, &QPushButton::clicked, this, &FillTileDialog::redrawFillPreview);
    }
    connect(m_colourButtons[0], &QPushButton::clicked, this, [this] { chooseColour(0); });
    connect(m_colourButtons[1], &QPushButton::clicked, this, [this] { chooseColour(1); });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_handedOver = m_result.image();
        accept();
    });
    // Ending only hides the dialog, so what the user set stays for the next time.
    connect(m_cancel, &QPushButton::clicked, this, &FillTileDialog::reject);

    auto *background = new QLabel(QStringLiteral("背景の色"), this);
    background->setGeometry(Layout::BackgroundCaption);
    auto *frame = new QLabel(QStringLiteral("囲い線の色"), this);
    frame->setGeometry(Layout::FrameCaption);

    m_cancel->setFocus();
    ScreenCentring::centre(*this);
    redrawFillPreview();
}

void FillTileDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_centring.centreWithFrame(*this);
}

void FillTileDialog::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    m_centring.centreWithFrame(*this);
}

std::optional<QImage> FillTileDialog::chooseFillTile()
{
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return m_handedOver;
}

void FillTileDialog::redrawFillPreview()
{
    m_preview.clear();
    m_preview.setForeground(m_colours[0]);
    m_preview.fillBox(QPoint(0, 0), QPoint(PreviewSize - 1, PreviewSize - 1));
    m_preview.setForeground(m_colours[1]);
    constexpr int last = PreviewSize - 1;
    const QPoint bands[4][2] = {
        {{0, 0}, {last, Band - 1}},
        {{PreviewSize - Band, 0}, {last, last}},
        {{0, PreviewSize - Band}, {last, last}},
        {{0, 0}, {Band - 1, last}},
    };
    for (int k = 0; k < 4; ++k) {
        if (m_sides[k]->isChecked())
            m_preview.fillBox(bands[k][0], bands[k][1]);
    }
    // Bands start and end on even coordinates, so the halving keeps them
    // exactly 2 pixels wide.
    m_result.paintPicture(m_preview.image(), QRect(0, 0, PreviewSize / 2, PreviewSize / 2),
                          QRect(0, 0, PreviewSize, PreviewSize));
    m_previewBox->update();
    m_resultBox->update();
}

void FillTileDialog::chooseColour(int which)
{
    const std::optional<Bgr> chosen = m_prompter.chooseColour(m_dialogColour);
    if (!chosen)
        return;
    m_dialogColour = *chosen;
    m_colours[which] = *chosen;
    m_colourButtons[which]->update();
    redrawFillPreview();
}

void FillTileDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // No control is the cancel button, so Escape does nothing.
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // No default button: Enter presses the focused push button only.
        if (auto *button = qobject_cast<QPushButton *>(focusWidget());
            button && !button->isCheckable()) {
            button->click();
        }
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
