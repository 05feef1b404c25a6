#include "shell/Form_Video_Laden.h"

#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "platform/controls.h"
#include "shell/Form_00_Haupt.h"
#include "shell/version_info.h"

TForm_VideoLaden* Form_VideoLaden = nullptr;

namespace {
constexpr int kSplashMilliseconds = 5000;
constexpr int kWheelSize = 32;
// The wheel turns three times as fast as a plain animation of its twelve steps would.
constexpr int kWheelStepMilliseconds = 100 / 3;
}  // namespace

TForm_VideoLaden::TForm_VideoLaden(QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form_VideoLaden"));
    // The splash shows itself beside the starting window and never takes the keyboard from it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    resize(774, 491);

    Image_Load = new TImage(this, QStringLiteral("Image_Load"));
    Image_Load->setGeometry(0, 0, 770, 490);
    L_ProgName = new TLabel(this, QStringLiteral("L_ProgName"));
    L_ProgName->setText(QStringLiteral("Korvesta Panel Anker Bemessungsprogramm"));
    L_ProgName->move(500, 25);
    L_ProgName->adjustSize();
    L_Ver = new TLabel(this, QStringLiteral("L_Ver"));
    L_Ver->move(500, 42);
    // Small enough that the longest program name fits between its place and the right edge.
    QFont small(QStringLiteral("Tahoma"));
    small.setPixelSize(10);
    for (TLabel* label : {L_ProgName, L_Ver}) {
        label->setFont(small);
        QPalette text = label->palette();
        text.setColor(QPalette::WindowText, QColor(20, 40, 90));
        label->setPalette(text);
    }
    Image_Gif = new TImage(this, QStringLiteral("Image_Gif"));
    Image_Gif->setGeometry(387, 456, kWheelSize, kWheelSize);

    // Created with the form, it runs from then on; its one tick ends the splash.
    Timer_VideoLaden = new QTimer(this);
    Timer_VideoLaden->setSingleShot(true);
    Timer_VideoLaden->setInterval(kSplashMilliseconds);
    connect(Timer_VideoLaden, &QTimer::timeout, this, [this] { Timer_VideoLadenTimer(); });
    Timer_VideoLaden->start();

    wheelTimer_ = new QTimer(this);
    wheelTimer_->setInterval(kWheelStepMilliseconds);
    connect(wheelTimer_, &QTimer::timeout, this, [this] { TurnWheel(); });
}

void TForm_VideoLaden::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TForm_VideoLaden::hideEvent(QHideEvent* event)
{
    wheelTimer_->stop();
    QWidget::hideEvent(event);
}

void TForm_VideoLaden::FormShow()
{
    const int32_t language = Form00_Haupt ? Form00_Haupt->Language : 0;
    if (language == 0)
        L_ProgName->setText(QStringLiteral("Korvesta Panel Anker Bemessungsprogramm"));
    else if (language == 1)
        L_ProgName->setText(QStringLiteral("Korvesta Panel Anchor design program"));
    L_ProgName->adjustSize();
    L_Ver->setText(QStringLiteral("Ver. ") + QString::fromStdString(ReadVersionValue("FileVersion")));
    L_Ver->adjustSize();
    Image_Load->setPixmap(LoadPicture());
    if (const QScreen* shown = screen())
        move(shown->availableGeometry().center() - rect().center());
    TurnWheel();
    wheelTimer_->start();
}

void TForm_VideoLaden::Timer_VideoLadenTimer()
{
    // The main window is on the screen from its start; the splash only steps aside.
    resize(0, 0);
    close();
}

void TForm_VideoLaden::TurnWheel()
{
    QPixmap wheel(kWheelSize, kWheelSize);
    wheel.fill(Qt::transparent);
    QPainter painter(&wheel);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(kWheelSize / 2.0, kWheelSize / 2.0);
    painter.rotate(wheelAngle_);
    for (int spoke = 0; spoke < 12; ++spoke) {
        QColor colour(30, 70, 150);
        colour.setAlpha(40 + spoke * 18);
        painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, -7), QPointF(0, -13));
        painter.rotate(30);
    }
    painter.end();
    Image_Gif->setPixmap(wheel);
    wheelAngle_ = (wheelAngle_ + 30) % 360;
}

QPixmap TForm_VideoLaden::LoadPicture()
{
    // A sandwich wall panel in section: facing layer, insulation and load-bearing layer, held
    // together by the anchors, under the maker's logo.
    QPixmap picture(770, 490);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(QRect(24, 20, 298, 63), QPixmap(QStringLiteral(":/rdtq/Korvesta_Logo.png")));

    const QRect facing(120, 150, 70, 260);
    const QRect insulation(190, 150, 90, 260);
    const QRect bearing(280, 150, 150, 260);
    painter.setPen(QPen(QColor(90, 90, 90), 2));
    painter.setBrush(QColor(190, 190, 185));
    painter.drawRect(facing);
    painter.setBrush(QColor(250, 220, 120));
    painter.drawRect(insulation);
    painter.setBrush(QColor(170, 170, 165));
    painter.drawRect(bearing);
    painter.setPen(QPen(QColor(180, 40, 40), 4));
    for (int y : {190, 280, 370})
        painter.drawLine(QPoint(140, y), QPoint(330, y));

    painter.setPen(QPen(QColor(30, 70, 150), 6));
    painter.drawLine(QPoint(0, 440), QPoint(770, 440));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(30, 70, 150));
    painter.drawText(QRect(470, 180, 280, 120), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     QStringLiteral("RDTQ\nSandwich panel anchors"));
    return picture;
}
