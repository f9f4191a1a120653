#pragma once
// The maker's addresses and texts, shown in the help tab, the about box and
// the banner strip. The addresses are reserved example domains.
namespace maker {

inline constexpr const char* SiteAddress = "http://www.kestrin-ortava.example";
inline constexpr const char* InfoMailAddress = "info@kestrin-ortava.example";
inline constexpr const char* SupportMailAddress = "support@kestrin-ortava.example";

// The contact panel's caption as the window has always shown it; the
// program's own texts write the name «КЕСТРИН-ОРТАВА».
inline constexpr const char* Name = "ООО \"КЕСТРИН-ОРТАВА\"";
inline constexpr const char* PostalAddress = "123456, г. Москва, ул. Примерная, д. 1";
inline constexpr const char* Phones = "тел./факс: (000) 555-01-23, 555-01-24";

// The scrolling advertisement: paragraphs separated by empty lines.
inline constexpr const char* const Advertisement[24] = {
    "ООО «КЕСТРИН-ОРТАВА»",
    "программы для бухгалтерии",
    "",
    "Kestrin Export:",
    "платежные поручения из 1С",
    "в «Банк-клиент»",
    "за одну минуту",
    "",
    "Настройка и сопровождение",
    "программ 1С:Предприятие",
    "",
    "Обмен с банками,",
    "загрузка выписок,",
    "зарплатные проекты",
    "",
    "Обучение бухгалтеров",
    "на рабочем месте",
    "",
    "Звоните:",
    "(000) 555-01-23",
    "",
    "Пишите:",
    "info@kestrin-ortava.example",
    "www.kestrin-ortava.example",
};

}  // namespace maker
