#pragma once

#include <QDialog>

#include <string>

class QPushButton;
class TImage;
class TLabel;
class TPanel;

// The about box: the maker's picture, the program's version and the maker's contact data, with mail
// and web addresses that open in the desktop's programs. Its height and the contact blocks shown
// follow the interface language.
class TFormUber : public QDialog
{
    Q_OBJECT
public:
    explicit TFormUber(QWidget* owner);

    TPanel* Panel_Kor = nullptr;   // the German office
    TPanel* Panel_En = nullptr;    // the two international offices
    TPanel* Panel_Vertrieb = nullptr;  // a sales partner; never shown
    TPanel* Panel_Autor = nullptr;     // the program's author; never shown
    TImage* Image2 = nullptr;
    TLabel* Label19 = nullptr;  // mail, German office
    TLabel* Label20 = nullptr;  // web, German office
    TLabel* Label21 = nullptr;  // mail, first international office
    TLabel* Label22 = nullptr;  // web, first international office
    TLabel* Label29 = nullptr;  // mail, second international office
    TLabel* Label30 = nullptr;  // web, second international office
    TLabel* Label39 = nullptr;  // the version
    QPushButton* Button1 = nullptr;

    void FormActivate();
    void Button1Click();
    // A link label's address as the desktop opens it ("mailto:" for the mail labels); empty for a
    // label that is no link.
    static std::string LinkAddress(const TLabel& label);
    void LinkClick(const TLabel& label);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TFormUber* FormUber;
