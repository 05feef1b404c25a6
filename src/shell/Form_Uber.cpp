/*
 * Builds an about box from fixed contact blocks and makes its mail and web lines work as links.
 * The constructor lays everything out once, taking the caption of each link label from one table
 * that also holds its address. At every show, FormActivate picks the height and the visible blocks
 * by the main window's language. A click travels from the event filter on the link labels through
 * LinkClick, which looks up the address, to the main window, which opens it.
 */
#include "shell/Form_Uber.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

#include "platform/controls.h"
#include "shell/Form_00_Haupt.h"

TFormUber* FormUber = nullptr;

namespace {

constexpr int kWidth = 360;

// The link labels and their addresses. The mail labels read "E-Mail: " and the web labels "Web: "
// before the address.
struct Link
{
    const char* label;
    const char* shown;
    const char* address;
};
const Link kLinks[] = {
    {"Label19", "E-Mail: info@korvesta.com", "mailto:info@korvesta.com"},
    {"Label20", "Web: www.korvesta.com", "https://www.korvesta.com/"},
    {"Label21", "E-mail: office.uk@korvesta.com", "mailto:office.uk@korvesta.com"},
    {"Label22", "Web: www.korvesta.co.uk", "https://www.korvesta.co.uk/"},
    {"Label29", "E-mail: office.asia@korvesta.com", "mailto:office.asia@korvesta.com"},
    {"Label30", "Web: www.korvesta.com/asia", "https://www.korvesta.com/asia/"},
};

// The size is taken last, because adjustSize measures the text in the font the label has at that
// moment, bold or not.
TLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, bool bold = false)
{
    auto* label = new TLabel(parent, name);
    label->setText(text);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    label->move(left, top);
    label->adjustSize();
    return label;
}

// A contact block of lines from `top`; returns the top below it.
int AddBlock(QWidget* parent, const char* prefix, std::initializer_list<const char*> lines, int left, int top)
{
    int row = 0;
    for (const char* line : lines) {
        // Each line gets its own object name, such as Kor_0 and Kor_1; only the first line is
        // bold.
        AddLabel(parent, QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(row), QString::fromUtf8(line), left,
                 top, row == 0);
        // Lines stand 15 pixels apart: the five lines that start at 56 give 56 + 5 * 15 = 131,
        // which is where the constructor puts the links below them.
        top += 15;
        ++row;
    }
    return top;
}

// Finds the table entry by name and builds the label from it. A name without an entry gives a null
// pointer, and the constructor installs an event filter on each result, so every name passed here
// needs an entry in kLinks.
TLabel* AddLink(QWidget* parent, const char* name, int left, int top)
{
    for (const Link& link : kLinks) {
        if (QLatin1String(link.label) != QLatin1String(name))
            continue;
        TLabel* label = AddLabel(parent, QString::fromLatin1(name), QString::fromUtf8(link.shown), left, top);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 0, 192));
        label->setPalette(palette);
        QFont font = label->font();
        font.setUnderline(true);
        label->setFont(font);
        label->setCursor(Qt::PointingHandCursor);  // the hand over a link
        return label;
    }
    return nullptr;
}

}  // namespace

TFormUber::TFormUber(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FormUber"));
    setWindowTitle(QStringLiteral("Über"));
    setModal(true);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(9);
    setFont(font);
    // A provisional height with room for all blocks; FormActivate sets the final one for languages
    // 0 and 1.
    setFixedSize(kWidth, 704);

    Panel_Kor = new TPanel(this, QStringLiteral("Panel_Kor"));
    Panel_Kor->setGeometry(0, 0, kWidth, 160);
    Image2 = new TImage(Panel_Kor, QStringLiteral("Image2"));
    Image2->setPixmap(QPixmap(QStringLiteral(":/rdtq/Korvesta_Uber.png")));
    Image2->setGeometry(16, 8, 199, 42);
    int top = AddBlock(Panel_Kor, "Kor", {"Korvesta Befestigungstechnik GmbH", "Industriestraße 12", "D-40210 Düsseldorf",
                                          "Tel.: +49 211 000 00-0", "Fax: +49 211 000 00-99"},
                       16, 56);
    Label19 = AddLink(Panel_Kor, "Label19", 16, top);
    Label20 = AddLink(Panel_Kor, "Label20", 190, top);

    Panel_En = new TPanel(this, QStringLiteral("Panel_En"));
    Panel_En->setGeometry(0, 161, kWidth, 260);
    AddLabel(Panel_En, QStringLiteral("Label_Cooperation"), QStringLiteral("In cooperation with:"), 16, 8, true);
    top = AddBlock(Panel_En, "En1", {"Korvesta Fixings Ltd.", "Unit 4, Riverside Park", "Leeds LS1 4AP, United Kingdom",
                                     "Tel.: +44 113 000 0000"},
                   16, 32);
    Label21 = AddLink(Panel_En, "Label21", 16, top);
    Label22 = AddLink(Panel_En, "Label22", 16, top + 16);
    // The 44 pixels leave room for the two links above: the first block ends at 92, its links
    // stand at 92 and 108, and this block starts at 136.
    top = AddBlock(Panel_En, "En2", {"Korvesta Asia Pacific Pte. Ltd.", "18 Harbour Road", "Singapore 018956",
                                     "Tel.: +65 6000 0000"},
                   16, top + 44);
    Label29 = AddLink(Panel_En, "Label29", 16, top);
    Label30 = AddLink(Panel_En, "Label30", 16, top + 16);

    // The sales partner's and the author's blocks are part of the form but never shown; the
    // language texts still write their captions.
    Panel_Vertrieb = new TPanel(this, QStringLiteral("Panel_Vertrieb"));
    Panel_Vertrieb->setGeometry(0, 421, kWidth, 120);
    AddLabel(Panel_Vertrieb, QStringLiteral("Label31"), QStringLiteral("Vertrieb durch:"), 16, 8, true);
    Panel_Vertrieb->hide();
    Panel_Autor = new TPanel(this, QStringLiteral("Panel_Autor"));
    Panel_Autor->setGeometry(0, 541, kWidth, 120);
    AddLabel(Panel_Autor, QStringLiteral("Label5"), QStringLiteral("Dieses Programm wurde erstellt von:"), 16, 8, true);
    AddLabel(Panel_Autor, QStringLiteral("Label2"), QStringLiteral("Ingenieurbüro"), 16, 28);
    AddLabel(Panel_Autor, QStringLiteral("Label15"), QStringLiteral("für Befestigungstechnik"), 16, 44);
    Panel_Autor->hide();

    // RDTQ_VERSION_TEXT has to be a string literal, since it is joined to the text before it at
    // compile time.
    Label39 = AddLabel(this, QStringLiteral("Label39"), QStringLiteral("Ver. " RDTQ_VERSION_TEXT), 16, 662);
    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(kWidth - 75 - 16, 658, 75, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    // A label that is not in this list never reaches eventFilter, so a click on it would do
    // nothing.
    for (TLabel* link : {Label19, Label20, Label21, Label22, Label29, Label30})
        link->installEventFilter(this);
}

void TFormUber::showEvent(QShowEvent* event)
{
    // The layout is chosen anew at each show, so a language switched since the last one takes
    // effect.
    FormActivate();
    QDialog::showEvent(event);
}

void TFormUber::FormActivate()
{
    // Without a main window the box takes the layout of language 0.
    const int language = Form00_Haupt ? Form00_Haupt->Language : 0;
    int height = 0;
    if (language == 0) {
        height = 224;
        Panel_En->hide();
    } else if (language == 1) {
        height = 498;
        Panel_En->move(0, 161);
        Panel_En->show();
    } else {
        return;  // Chinese keeps the layout the box was last shown with
    }
    Panel_Kor->move(0, 0);
    Panel_Kor->show();
    // The button and the version line start 66 pixels above the lower edge: at 158 for a height of
    // 224, at 432 for 498.
    const int buttonTop = height - 66;
    Button1->move(Button1->x(), buttonTop);
    Label39->move(Label39->x(), buttonTop);
    setFixedSize(kWidth, height);
}

void TFormUber::Button1Click()
{
    accept();
}

std::string TFormUber::LinkAddress(const TLabel& label)
{
    // The match goes by object name, not by caption, so the shown text can change without breaking
    // the link.
    for (const Link& link : kLinks) {
        if (label.objectName() == QLatin1String(link.label))
            return link.address;
    }
    return {};
}

void TFormUber::LinkClick(const TLabel& label)
{
    const std::string address = LinkAddress(label);
    if (!address.empty() && Form00_Haupt)
        Form00_Haupt->OpenOnlineAddress(address);  // checks the connection first
}

bool TFormUber::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (auto* label = qobject_cast<TLabel*>(watched); label && mouse->button() == Qt::LeftButton) {
            LinkClick(*label);
            // The release counts as handled and the label does not get it; other buttons and other
            // events go on to the base class.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
