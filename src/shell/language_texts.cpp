// The language of the user interface: the main window's text setters, the language menu and the
// texts applied at start-up. The texts themselves are the tables of src/texts.
#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPolygonF>
#include <QTranslator>

#include <cmath>

#include "calc/loads/calculation_driver.h"
#include "platform/controls.h"
#include "platform/core/file_messages.h"
#include "shell/Form_00_Haupt.h"
#include "shell/category_panel.h"
#include "shell/hosted_forms.h"
#include "texts/apply_texts.h"
#include "texts/panel_editor_texts.h"

namespace {

void RunStep(const std::function<void()>& step)
{
    if (step)
        step();
}

// The flag on the language button, drawn rather than loaded: three plain pictures.
QPixmap LanguageFlag(int32_t language)
{
    QPixmap flag(30, 20);
    QPainter painter(&flag);
    painter.setPen(Qt::NoPen);
    switch (language) {
    case LanguageEnglish:
        painter.fillRect(flag.rect(), QColor(1, 33, 105));
        painter.setPen(QPen(Qt::white, 5));
        painter.drawLine(0, 0, 30, 20);
        painter.drawLine(0, 20, 30, 0);
        painter.setPen(QPen(QColor(200, 16, 46), 2));
        painter.drawLine(0, 0, 30, 20);
        painter.drawLine(0, 20, 30, 0);
        painter.setPen(Qt::NoPen);
        painter.fillRect(12, 0, 6, 20, Qt::white);
        painter.fillRect(0, 7, 30, 6, Qt::white);
        painter.fillRect(13, 0, 4, 20, QColor(200, 16, 46));
        painter.fillRect(0, 8, 30, 4, QColor(200, 16, 46));
        break;
    case LanguageChinese: {
        painter.fillRect(flag.rect(), QColor(222, 41, 16));
        painter.setBrush(QColor(255, 222, 0));
        QPolygonF star;
        for (int point = 0; point < 10; ++point) {
            const double radius = point % 2 == 0 ? 4.0 : 1.6;
            const double angle = -M_PI / 2.0 + point * M_PI / 5.0;
            star << QPointF(6.0 + radius * std::cos(angle), 6.0 + radius * std::sin(angle));
        }
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawPolygon(star);
        break;
    }
    default:
        painter.fillRect(0, 0, 30, 7, Qt::black);
        painter.fillRect(0, 7, 30, 6, QColor(221, 0, 0));
        painter.fillRect(0, 13, 30, 7, QColor(255, 206, 0));
        break;
    }
    return flag;
}

// Qt's own texts (the standard buttons of the message boxes, "Ja", "Nein", "Abbrechen", and of
// Qt's dialogs) in the chosen language, from Qt's translations; English is Qt's own language.
// Without the translation files they stay English. The messages of the file layer (its own
// tables, beneath Qt) follow the same language.
void LoadQtTexts(int32_t language)
{
    SetFileTextLanguage(language);
    static QPointer<QTranslator> translator;
    if (!translator)
        translator = new QTranslator(QCoreApplication::instance());
    QCoreApplication::removeTranslator(translator);
    const char* file = language == LanguageGerman ? "qtbase_de" : language == LanguageChinese ? "qtbase_zh_CN" : nullptr;
    if (file && translator->load(QLatin1String(file), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

}  // namespace

void TForm00_Haupt::ApplyWindowTexts(int32_t language)
{
    // German and English write the report's texts; Chinese has none and leaves them as they are.
    if (language == LanguageGerman || language == LanguageEnglish)
        ReportLanguage = language;
    ApplyTexts(WindowTexts(language), *this, [this](const TextEntry& entry) {
        switch (entry.target) {
        case TextTarget::TitleText:
            ProjectTitleStrings[entry.index] = entry.text;
            break;
        case TextTarget::PanelCaption:
            if (auto* panel = findChild<CategoryPanel*>(QString::fromUtf8(entry.name)))
                panel->SetCaption(QString::fromUtf8(entry.text));
            break;
        case TextTarget::Call: {
            const std::string routine = entry.name;
            const HostedFormSteps& forms = HostedForms();
            if (routine == "FillParapetAnchorOptionLists")
                RunStep(forms.FillParapetAnchorOptionLists);
            else if (routine == "FillSystemAndAnchorageTypeLists")
                RunStep(forms.FillSystemAndAnchorageTypeLists);
            else if (routine == "FillWindLists")
                RunStep(forms.FillWindLists);
            break;
        }
        default:
            break;
        }
    });
}

void TForm00_Haupt::SetTextsGerman()
{
    ApplyWindowTexts(LanguageGerman);
}

void TForm00_Haupt::SetTextsEnglish()
{
    ApplyWindowTexts(LanguageEnglish);
}

void TForm00_Haupt::SetTextsChinese()
{
    ApplyWindowTexts(LanguageChinese);
}

void TForm00_Haupt::ApplyLanguageTexts()
{
    // The settings reader admits only the three languages; a value set otherwise counts as German.
    if (!IsKnownLanguage(Language))
        Language = LanguageGerman;
    // English and Chinese leave some texts to German (the parts list; in Chinese the anchor panel,
    // the editor, the report, the article words and the messages). A start in those languages
    // first writes the German texts, so that no message box, list or heading comes up empty: the
    // program then looks exactly as after choosing the language in a German session.
    if (Language != LanguageGerman) {
        SetTextsGerman();
        SetPanelEditorTextsGerman(*this);
    }
    switch (Language) {
    case LanguageEnglish:
        SetTextsEnglish();
        break;
    case LanguageChinese:
        SetTextsChinese();
        break;
    default:
        SetTextsGerman();
        break;
    }
    ShowLanguageFlag();
    LoadQtTexts(Language);
}

void TForm00_Haupt::ShowLanguageFlag()
{
    if (auto* button = findChild<QAbstractButton*>(QStringLiteral("SpBtn_Lng")))
        button->setIcon(QIcon(LanguageFlag(Language)));
}

void TForm00_Haupt::Deutsch1Click(QObject* /*sender*/)
{
    SwitchLanguage(LanguageGerman);
}

void TForm00_Haupt::English1Click(QObject* /*sender*/)
{
    SwitchLanguage(LanguageEnglish);
}

void TForm00_Haupt::Chinesisch1Click(QObject* /*sender*/)
{
    SwitchLanguage(LanguageChinese);
}

void TForm00_Haupt::SwitchLanguage(int32_t language)
{
    if (!IsKnownLanguage(language))
        return;
    for (CategoryPanel* panel : {CategoryPanel1, CategoryPanel2_1, CategoryPanel2, CategoryPanel3})
        panel->Collapse();
    CategoryPanel1->Expand();
    Language = language;
    ShowLanguageFlag();
    LoadQtTexts(Language);
    switch (language) {
    case LanguageGerman:
        SetTextsGerman();
        SetPanelEditorTextsGerman(*this);
        break;
    case LanguageEnglish:
        SetTextsEnglish();
        SetPanelEditorTextsEnglish(*this);
        break;
    default:
        SetTextsChinese();  // the editor has no Chinese texts and keeps its own
        break;
    }
    // The drawing's titles and captions are texts of the language as well: drawn again now, not
    // at the next input. The inputs are what they were; a calculated position stays calculated.
    if (const auto& redraw = CalcHooks().RecalcAndRedraw) {
        const CalculatedStateKept kept(*this);
        redraw(*this);
    }
    WindowTitle = ProjectTitleStrings[3] + RDTQ_VERSION_TEXT + ProjectTitleStrings[4];
    setWindowTitle(QString::fromStdString(WindowTitle));
    RunStep(HostedForms().RefreshProjectTreeTexts);
    // The print command's menu caption is the print button's hint in the current language.
    auto* printButton = findChild<TSpeedButton*>(QStringLiteral("SpBtn_Print"));
    if (auto* printItem = findChild<QAction*>(QStringLiteral("Print")); printItem && printButton)
        printItem->setText(printButton->Hint());
    WriteSettings();
}
