#include "Unit1.h"

#include <wchar.h>

#include "Tweaks.h"
#include "Unit2.h"
#include "vcl/Dialogs.h"

Tkarvel* karvel = nullptr;

namespace {
using K = Tkarvel;

// The window's controls in the order of the form's fields (the dialog ID is the index + 100).
// kind, field, name, parent, caption, left, top, width, height, tab order, OnClick, kind of bitmap button
const TControlEntry kControls[] = {
    {ckGroupBox, Field<&K::Gsyst>, "Gsyst", nullptr, L"Система", 8, 8, 473, 137, 0, nullptr},
    {ckButton, Field<&K::pages>, "pages", "Gsyst", L"Вкл очистку файла подкачки", 16, 16, 225, 25, 0, Event<&K::pagesClick>},
    {ckButton, Field<&K::watss>, "watss", "Gsyst", L"Вкл встроенный отладчик Watson", 8, 56, 225, 25, 1, Event<&K::watssClick>},
    {ckButton, Field<&K::ntffs>, "ntffs", "Gsyst", L"Вкл метку доступа к файлам(NTFS)", 8, 96, 225, 25, 2, Event<&K::ntffsClick>},
    {ckButton, Field<&K::dlls>, "dlls", "Gsyst", L"Вкл выгрузку неиспользуемых DLL", 240, 16, 225, 25, 3, Event<&K::dllsClick>},
    {ckButton, Field<&K::users>, "users", "Gsyst", L"Вкл слежение винды за пользователем", 240, 56, 225, 25, 4, Event<&K::usersClick>},
    {ckButton, Field<&K::votts>, "votts", "Gsyst", L"Вкл восстановление системы", 240, 96, 225, 25, 5, Event<&K::vottsClick>},
    {ckGroupBox, Field<&K::exps>, "exps", nullptr, L"Проводник", 8, 144, 473, 121, 1, nullptr},
    {ckButton, Field<&K::animates>, "animates", "exps", L"Вкл анимацию сворачивания/разв окон", 8, 16, 225, 25, 0, Event<&K::animatesClick>},
    {ckButton, Field<&K::strelki>, "strelki", "exps", L"Удалить стрелки у ярлыков", 8, 56, 225, 25, 1, Event<&K::strelkiClick>},
    {ckButton, Field<&K::nodob>, "nodob", "exps", L"Вкл быстрое завершение работы ОС", 8, 88, 225, 25, 2, Event<&K::nodobClick>},
    {ckButton, Field<&K::resst>, "resst", "exps", L"Вкл перезапуск проводника при error", 240, 16, 225, 25, 3, Event<&K::resstClick>},
    {ckButton, Field<&K::dekstop>, "dekstop", "exps", L"Запретить изменение обоев", 240, 56, 225, 25, 4, Event<&K::dekstopClick>},
    {ckButton, Field<&K::zastavka>, "zastavka", "exps", L"Скрыть вкладку заставка", 240, 88, 225, 25, 5, Event<&K::zastavkaClick>},
    {ckGroupBox, Field<&K::statss>, "statss", nullptr, L"Меню пуск", 8, 264, 473, 121, 2, nullptr},
    {ckButton, Field<&K::loggoff>, "loggoff", "statss", L"Убрать пункт выход из системы", 8, 16, 225, 25, 0, Event<&K::loggoffClick>},
    {ckButton, Field<&K::docs>, "docs", "statss", L"Не вести историю открытия documents", 8, 48, 225, 25, 1, Event<&K::docsClick>},
    {ckButton, Field<&K::uus>, "uus", "statss", L"Убрать имя пользователя", 8, 80, 225, 25, 2, Event<&K::uusClick>},
    {ckButton, Field<&K::podzkaz>, "podzkaz", "statss", L"Откл всплывающие подсказки", 240, 16, 225, 25, 3, Event<&K::podzkazClick>},
    {ckButton, Field<&K::pzadach>, "pzadach", "statss", L"Скрыть свойства панели задач", 240, 48, 225, 25, 4, Event<&K::pzadachClick>},
    {ckButton, Field<&K::proggs>, "proggs", "statss", L"Выделять недавно поставленные проги", 240, 80, 225, 25, 5, Event<&K::proggsClick>},
    {ckBitBtn, Field<&K::abst>, "abst", nullptr, L"О программе", 16, 392, 193, 25, 3, Event<&K::abstClick>, bkHelp},
    {ckBitBtn, Field<&K::exit>, "exit", nullptr, L"Выход", 264, 392, 193, 25, 4, nullptr, bkClose},
};

const TFormDesc kForm = {
    L"Tkarvel", L"Карвел для Windows XP", bsSingle, poDesigned,
    280, 175,  // outer top-left
    488, 425,  // client area
    Event<&K::FormCreate>, kControls, sizeof kControls / sizeof kControls[0],
};

// The click of one tweak: the action that its button's caption names. A registry error goes
// on to the application's default error display.
Exception Click(const char* button, const TButton* control)
{
    const TTweak* tweak = FindTweak(button);
    return tweak ? ClickTweak(*tweak, control->Caption().c_str()) : Exception();
}
}  // namespace

Tkarvel::Tkarvel() : TForm(kForm) {}

// The state probe of every tweak, in probe order: each sets its button's caption.
void Tkarvel::FormCreate(TObject* /*Sender*/)
{
    const TTweak* const* order = ProbeOrder();
    for (size_t i = 0; i < TweakCount(); ++i) {
        const TTweak& tweak = *order[i];
        // Every tweak's control is a push button of the table above.
        TControl* button = FindControl(TweakButton(tweak));
        const WideString caption = button->Caption();
        const wchar_t* shown = ProbeTweak(tweak, caption.c_str(),
                                          [](const wchar_t* text) { ShowMessage(text); });
        // Setting a caption is a trip to the window system; one that stays is left alone.
        if (wcscmp(shown, caption.c_str()) != 0)
            button->SetCaption(shown);
    }
}

Exception Tkarvel::pagesClick(TObject*) { return Click("pages", pages); }
Exception Tkarvel::watssClick(TObject*) { return Click("watss", watss); }
Exception Tkarvel::ntffsClick(TObject*) { return Click("ntffs", ntffs); }
Exception Tkarvel::dllsClick(TObject*) { return Click("dlls", dlls); }
Exception Tkarvel::vottsClick(TObject*) { return Click("votts", votts); }
Exception Tkarvel::usersClick(TObject*) { return Click("users", users); }
Exception Tkarvel::animatesClick(TObject*) { return Click("animates", animates); }
Exception Tkarvel::strelkiClick(TObject*) { return Click("strelki", strelki); }
Exception Tkarvel::resstClick(TObject*) { return Click("resst", resst); }
Exception Tkarvel::dekstopClick(TObject*) { return Click("dekstop", dekstop); }
Exception Tkarvel::zastavkaClick(TObject*) { return Click("zastavka", zastavka); }
Exception Tkarvel::loggoffClick(TObject*) { return Click("loggoff", loggoff); }
Exception Tkarvel::nodobClick(TObject*) { return Click("nodob", nodob); }
Exception Tkarvel::docsClick(TObject*) { return Click("docs", docs); }
Exception Tkarvel::uusClick(TObject*) { return Click("uus", uus); }
Exception Tkarvel::podzkazClick(TObject*) { return Click("podzkaz", podzkaz); }
Exception Tkarvel::pzadachClick(TObject*) { return Click("pzadach", pzadach); }
Exception Tkarvel::proggsClick(TObject*) { return Click("proggs", proggs); }

// Shows the About dialog, made hidden at start-up; its own buttons close it. A click that comes
// while the start-up is still probing (another program can post one) finds no dialog yet.
void Tkarvel::abstClick(TObject* /*Sender*/)
{
    if (abouts && abouts->Handle())
        abouts->ShowModal();
}
