#include "zerkavo/cli/csv.h"

#include <csv.h>

#include <algorithm>
#include <vector>

namespace zerkavo::cli {

namespace {
constexpr std::string_view kBom = "\xEF\xBB\xBF";
} // namespace

// libcsv does the quoting state machine; this wraps its callbacks into whole records.
struct CsvReader::Impl {
    explicit Impl(RecordHandler handler) : onRecord(std::move(handler)) { csv_init(&parser, 0); }
    ~Impl() { csv_free(&parser); }

    static void OnField(void* data, std::size_t size, void* self) {
        auto& impl = *static_cast<Impl*>(self);
        if (impl.count < kMaxStoredFields) {
            const char* text = static_cast<const char*>(data);
            if (impl.count < impl.fields.size()) {
                impl.fields[impl.count].assign(text, size);
            } else {
                impl.fields.emplace_back(text, size);
            }
        }
        ++impl.count;
    }

    static void OnRecordEnd(int /*terminator*/, void* self) {
        auto& impl = *static_cast<Impl*>(self);
        const std::size_t count = impl.count;
        impl.count = 0;
        if (count == 0) {
            return;
        }
        // A line of blanks comes through as one empty field: it is a blank line, not a record.
        if (count == 1 && impl.fields[0].empty()) {
            return;
        }
        const std::size_t stored = std::min(count, kMaxStoredFields);
        impl.onRecord(CsvRecord{std::span<const std::string>(impl.fields.data(), stored), count});
    }

    bool Parse(std::string_view bytes) {
        if (failed) {
            return false;
        }
        if (csv_parse(&parser, bytes.data(), bytes.size(), &OnField, &OnRecordEnd, this) !=
            bytes.size()) {
            failed = true;
        }
        return !failed;
    }

    // Holds back the first bytes until it is clear whether they are a byte order mark.
    bool Feed(std::string_view bytes) {
        if (!bomDone) {
            const std::size_t take = std::min(kBom.size() - pending.size(), bytes.size());
            pending.append(bytes.substr(0, take));
            bytes.remove_prefix(take);
            if (pending.size() < kBom.size() && kBom.starts_with(pending)) {
                return !failed;
            }
            if (!FlushPending()) {
                return false;
            }
        }
        return Parse(bytes);
    }

    bool FlushPending() {
        bomDone = true;
        const std::string head = std::move(pending);
        pending.clear();
        return head == kBom ? !failed : Parse(head);
    }

    bool Finish() {
        if (!bomDone && !FlushPending()) {
            return false;
        }
        if (failed) {
            return false;
        }
        csv_fini(&parser, &OnField, &OnRecordEnd, this);
        return true;
    }

    csv_parser parser{};
    RecordHandler onRecord;
    std::vector<std::string> fields; // reused from record to record
    std::size_t count = 0;
    std::string pending;
    bool bomDone = false;
    bool failed = false;
};

CsvReader::CsvReader(RecordHandler onRecord) : impl_(std::make_unique<Impl>(std::move(onRecord))) {}

CsvReader::~CsvReader() = default;

bool CsvReader::Feed(std::string_view bytes) {
    return impl_->Feed(bytes);
}

bool CsvReader::Finish() {
    return impl_->Finish();
}

bool ReadCsv(std::string_view text, const CsvReader::RecordHandler& onRecord) {
    CsvReader reader(onRecord);
    return reader.Feed(text) && reader.Finish();
}

void AppendCsvField(std::string& out, std::string_view field) {
    const bool edgeBlank = !field.empty() && (field.front() == ' ' || field.front() == '\t' ||
                                              field.back() == ' ' || field.back() == '\t');
    if (!edgeBlank && field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char ch : field) {
        if (ch == '"') {
            out += '"';
        }
        out += ch;
    }
    out += '"';
}

} // namespace zerkavo::cli
