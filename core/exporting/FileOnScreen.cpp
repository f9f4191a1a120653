#include "core/exporting/FileOnScreen.h"

#include "core/base/Cp1251.h"

FileOnScreenVerdict JudgeFileOnScreen(const LoadedFile& file, const std::string& importFile, bool keepsSelection,
                                      const std::string& retry) {
    using Step = FileOnScreenVerdict::Step;
    if (importFile.empty() || !file.HasLoaded()) return {Step::LoadFirst, {}, {}};
    if (file.IsCurrentFor(importFile)) return {Step::GoOn, {}, {}};
    if (keepsSelection)
        return {Step::Refuse,
                (file.IsMeasured()
                     ? Win1251("Файл обмена с 1С изменился после загрузки или в настройках выбран другой файл: "
                               "выделенные документы относятся к прежнему содержимому. Нажмите «Обновить», "
                               "выделите документы заново и ")
                     : Win1251("Документы не загружены: последняя загрузка файла обмена с 1С не удалась. Нажмите "
                               "«Обновить», выделите документы и ")) +
                    retry + ".",
                {}};
    // After a failed load there was nothing on screen to have changed.
    return {Step::LoadAgain, {},
            file.IsMeasured() ? Win1251(" - файл обмена с 1С изменился после загрузки, загружен заново") : ""};
}
