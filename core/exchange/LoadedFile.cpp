#include "core/exchange/LoadedFile.h"

#include "core/base/Cp1251.h"
#include "core/base/FailureTexts.h"
#include "core/base/NumberText.h"
#include "core/base/Trim.h"
#include "core/exchange/DocumentScan.h"

#include <algorithm>

namespace {

// A file whose first 64 KB hold no line end is not text in lines.
constexpr std::size_t kLineEndWindow = 64 * 1024;
// The lines that must be text: an exchange file begins with its header.
constexpr std::size_t kHeadLines = 16;
constexpr char kDosEndOfFile = '\x1A';

// "Выберите в настройках (Сервис > Настройки) файл, который 1С выгружает для банка."
std::string ChooseAnotherFile() {
    return Win1251(" Выберите в настройках (") + Win1251(kSettingsCommand) +
           Win1251(") файл, который 1С выгружает для банка.");
}

[[noreturn]] void Refuse(const std::string& path, const std::string& reason) {
    throw NotAnExchangeFileError(Win1251("Файл «") + path + Win1251("» не является файлом обмена с 1С: ") + reason +
                                 "." + ChooseAnotherFile());
}

[[noreturn]] void Refuse(const std::string& path, const char* reason) { Refuse(path, Win1251(reason)); }

StampedContents ReadExchangeBytes(const std::string& path) {
    try {
        return ReadRegularFile(path, kMaxExchangeFileBytes);
    } catch (const NotRegularFileError&) {
        Refuse(path, "это не обычный файл, а папка, устройство или канал");
    } catch (const FileTooLargeError& error) {
        throw NotAnExchangeFileError(Win1251("Файл «") + path + Win1251("» слишком велик (") +
                                     CountText(static_cast<long long>(error.Size() >> 20)) +
                                     Win1251(" МБ): файлы обмена с 1С не бывают больше 1 ГБ. Проверьте, тот ли файл "
                                             "выбран в настройках (") +
                                     Win1251(kSettingsCommand) + ").");
    }
}

// The checks that need only the text: it is text, and in lines.
void RefuseUnlessText(const std::string& path, std::string_view text) {
    if (TrimmedControls(text).empty()) Refuse(path, "файл пуст");
    const std::string_view window = text.substr(0, kLineEndWindow);
    if (text.size() > kLineEndWindow && window.find_first_of("\r\n") == std::string_view::npos)
        Refuse(path, "в первых 64 КБ файла нет ни одного конца строки");
    std::size_t line = 0;
    for (std::size_t i = 0; i < window.size() && line < kHeadLines; ++i) {
        const auto c = static_cast<unsigned char>(window[i]);
        if (c == '\n' || (c == '\r' && (i + 1 >= window.size() || window[i + 1] != '\n'))) ++line;
        if (c >= 0x20 || c == '\t' || c == '\r' || c == '\n') continue;
        Refuse(path, Win1251("в строке ") + std::to_string(line + 1) + Win1251(" двоичные данные, а не текст"));
    }
}

// The index of the line in which offset lies, counting CR, LF and CR LF as line ends.
std::size_t LineIndexAt(std::string_view text, std::size_t offset) {
    std::size_t line = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
    }
    return line;
}

bool HasHeaderKey(const HeaderValues& header) {
    for (std::size_t field = 0; field < header.size(); ++field)
        if (field != static_cast<std::size_t>(HeaderField::Function) && header[field]) return true;
    return false;
}

}  // namespace

void LoadedFile::Forget() {
    path_.clear();
    lines_ = ImportLines();
    layout_ = DocumentLayout();
    summaries_.clear();
    findings_ = LoadFindings();
    currentOrder_ = TPaymentOrder();
    measured_ = false;
    header_ = HeaderValues();
}

void LoadedFile::Load(const std::string& path, const DocumentsPass& pass) {
    Forget();
    LoadContents(path, ReadExchangeBytes(path), pass);
}

void LoadedFile::LoadContents(const std::string& path, StampedContents contents, const DocumentsPass& pass) {
    Forget();
    const ExchangeEncoding encoding = DetectExchangeEncoding(contents.bytes.view());
    ByteBuffer text;
    std::vector<std::size_t> replaced;
    if (encoding == ExchangeEncoding::Cp1251) {
        text = std::move(contents.bytes);  // the bytes as read are the text: no copy
    } else {
        DecodedText decoded = ToCp1251Text(contents.bytes.view(), encoding);
        contents.bytes = ByteBuffer();
        text = ByteBuffer(decoded.cp1251);
        replaced = std::move(decoded.replaced);
    }
    if (!text.empty() && text.data()[text.size() - 1] == kDosEndOfFile) text.Shorten(text.size() - 1);  // the end mark of DOS editors
    RefuseUnlessText(path, text.view());

    // The text ends at a NUL byte; NULs that only pad a complete file are no harm.
    const std::string_view whole = text.view();
    const std::size_t nul = whole.find('\0');
    const bool onlyPadding = nul != std::string::npos && whole.find_first_not_of('\0', nul) == std::string::npos;
    const std::size_t nulLine = nul != std::string::npos ? LineIndexAt(whole, nul) : 0;
    if (nul != std::string::npos) {
        replaced.erase(std::lower_bound(replaced.begin(), replaced.end(), nul), replaced.end());
        text.Shorten(nul);
    }

    // One pass over the text: its lines, where its documents lie, what each is.
    const int threads = ScanThreadsFor(text.size());
    ScannedText scanned = ScanText(std::move(text), threads);
    lines_ = std::move(scanned.lines);
    layout_ = std::move(scanned.layout);
    summaries_ = std::move(scanned.summaries);
    ScanHeader(lines_, header_);
    const std::string firstLine = lines_.Count() > 0 ? std::string(lines_.Line(0)) : std::string();
    if (layout_.documents.empty() && !HasHeaderKey(header_) && TrimControls(firstLine) != "1CClientBankExchange")
        Refuse(path, "в нем нет ни заголовка «1CClientBankExchange», ни документов");

    FileFacts facts;
    facts.firstLine = firstLine;
    facts.lineCount = lines_.Count();
    if (nul != std::string::npos && !(onlyPadding && layout_.hasFileEnd)) facts.nulLine = nulLine;
    for (const std::size_t offset : replaced) facts.replacedCharacterLines.push_back(lines_.LineAt(offset));
    findings_ = JudgeFile(encoding, facts, layout_, summaries_);
    if (pass) pass(lines_, layout_);

    path_ = path;
    stamp_ = contents.stamp;
    measured_ = true;
    hasLoaded_ = true;
}

bool LoadedFile::IsCurrentFor(const std::string& importFile) const {
    FileStamp now;
    return measured_ && importFile == path_ && StampOf(path_, now) && now == stamp_;
}

const TPaymentOrder& LoadedFile::ParseDocument() {
    if (measured_ && layout_.documents.empty() && DocIndex == 0)
        currentOrder_ = TPaymentOrder();
    else
        currentOrder_ = ParseOrder(lines_, layout_, DocIndex);
    return currentOrder_;
}
