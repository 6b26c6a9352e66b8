#pragma once
// A temporary game folder for a test, removed again when the test ends.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testhilfe {

class TempOrdner {
public:
    TempOrdner();
    ~TempOrdner();
    TempOrdner(const TempOrdner&) = delete;
    TempOrdner& operator=(const TempOrdner&) = delete;

    const std::filesystem::path& pfad() const { return pfad_; }
    // Writes a file below the folder (folders are made as needed) and returns its path.
    std::filesystem::path schreiben(const std::filesystem::path& relativ, std::string_view inhalt);
    std::filesystem::path schreiben(const std::filesystem::path& relativ, const std::vector<std::uint8_t>& inhalt);
    std::vector<std::uint8_t> lesen(const std::filesystem::path& relativ) const;

private:
    std::filesystem::path pfad_;
};

}  // namespace testhilfe
