#include "platform/basis/dateien.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/basis/fehler.h"

namespace fs = std::filesystem;

namespace plattform {

namespace {

// A regular file open for reading, closed when it goes; `fd` is -1 when the
// file is missing, not a regular file or cannot be opened.
struct Lesedatei {
    int fd = -1;
    std::uint64_t groesse = 0;
    explicit Lesedatei(const fs::path& datei) : fd(::open(datei.c_str(), O_RDONLY | O_CLOEXEC)) {
        struct stat st {};
        if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(fd);
            fd = -1;
        }
        if (fd >= 0) groesse = static_cast<std::uint64_t>(st.st_size);
    }
    ~Lesedatei() {
        if (fd >= 0) ::close(fd);
    }
    Lesedatei(const Lesedatei&) = delete;
    Lesedatei& operator=(const Lesedatei&) = delete;
};

// Reads at most `grenze` bytes of a regular file. 53 when it is missing, not a
// regular file or unreadable; 62, reading nothing, when it is larger than `abweisen_ueber`.
Fehler lesen(const fs::path& datei, std::size_t grenze, std::uint64_t abweisen_ueber, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    const Lesedatei d(datei);
    if (d.fd < 0) return FEHLER_DATEI_FEHLT;
    if (d.groesse > abweisen_ueber) return FEHLER_HINTER_DATEIENDE;
    bytes.reserve(std::min<std::uint64_t>(grenze, d.groesse));
    std::uint8_t puffer[1 << 16];
    while (bytes.size() < grenze) {
        const ssize_t n = ::read(d.fd, puffer, std::min(sizeof puffer, grenze - bytes.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            bytes.clear();
            return FEHLER_DATEI_FEHLT;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), puffer, puffer + n);
    }
    return {};
}

// Reads lines of a regular file until `zeilen` of them have ended, keeping
// their bytes in `bytes` when it is given. 53 as above.
Fehler zeilen_lesen(const fs::path& datei, std::size_t zeilen, std::vector<std::uint8_t>* bytes, std::size_t& anzahl) {
    anzahl = 0;
    if (bytes) bytes->clear();
    const Lesedatei d(datei);
    if (d.fd < 0) return FEHLER_DATEI_FEHLT;
    Fehler f;
    {
        std::uint8_t puffer[1 << 16];
        bool cr_davor = false;  // a CR ended the last block: an LF that follows belongs to it
        bool offen = false;     // bytes of a line without its end yet
        while (anzahl < zeilen) {
            const ssize_t n = ::read(d.fd, puffer, sizeof puffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                if (bytes) bytes->clear();
                f = FEHLER_DATEI_FEHLT;
                break;
            }
            if (n == 0) break;
            std::size_t i = 0;
            if (cr_davor && puffer[0] == '\n') i = 1;
            cr_davor = false;
            std::size_t genommen = i;
            while (i < static_cast<std::size_t>(n) && anzahl < zeilen) {
                // The next line end, found by the library's fast search: a long line costs little.
                const auto* rest = puffer + i;
                const std::size_t laenge = static_cast<std::size_t>(n) - i;
                const auto* cr = static_cast<const std::uint8_t*>(std::memchr(rest, '\r', laenge));
                const auto* lf = static_cast<const std::uint8_t*>(std::memchr(rest, '\n', laenge));
                const std::uint8_t* ende = cr && lf ? std::min(cr, lf) : cr ? cr : lf;
                if (ende != rest) offen = true;
                if (!ende) break;
                i = static_cast<std::size_t>(ende - puffer);
                const std::uint8_t c = puffer[i++];
                ++anzahl;
                offen = false;
                if (c == '\r') {
                    if (i < static_cast<std::size_t>(n)) {
                        if (puffer[i] == '\n') ++i;
                    } else {
                        cr_davor = true;
                    }
                }
                genommen = i;
            }
            if (anzahl < zeilen) genommen = static_cast<std::size_t>(n);
            if (bytes) bytes->insert(bytes->end(), puffer, puffer + genommen);
        }
        if (offen && anzahl < zeilen) ++anzahl;
    }
    return f;
}

}  // namespace

Fehler datei_zeilen_lesen(const fs::path& datei, std::size_t zeilen, std::vector<std::uint8_t>& bytes) {
    std::size_t anzahl = 0;
    return zeilen_lesen(datei, zeilen, &bytes, anzahl);
}

Fehler datei_zeilen_zaehlen(const fs::path& datei, std::size_t hoechstens, std::size_t& anzahl) {
    return zeilen_lesen(datei, hoechstens, nullptr, anzahl);
}

Fehler datei_lesen(const fs::path& datei, std::vector<std::uint8_t>& bytes, std::size_t hoechstens) {
    // One byte more than allowed shows a file that grew after it was measured.
    const std::size_t grenze = hoechstens == SIZE_MAX ? hoechstens : hoechstens + 1;
    if (auto f = lesen(datei, grenze, hoechstens, bytes)) return f;
    if (bytes.size() > hoechstens) {
        bytes.clear();
        return FEHLER_HINTER_DATEIENDE;
    }
    return {};
}

Fehler datei_anfang_lesen(const fs::path& datei, std::size_t hoechstens, std::vector<std::uint8_t>& bytes) {
    return lesen(datei, hoechstens, UINT64_MAX, bytes);
}

Fehler datei_ersetzen(const fs::path& datei, std::span<const std::uint8_t> bytes) {
    const fs::path ordner = datei.has_parent_path() ? datei.parent_path() : fs::path(".");
    std::error_code ec;
    if (!fs::is_directory(ordner, ec) || fs::is_directory(datei, ec)) return FEHLER_PFAD_FEHLT;
    // A file that is not writable is not replaced behind its back by the rename:
    // its write protection is honoured as a write in place would honour it.
    struct stat vorher {};
    if (::stat(datei.c_str(), &vorher) == 0 && (vorher.st_mode & 0222) == 0) return FEHLER_ZUGRIFF;

    // A new file that only this call knows, in the same folder, so that the
    // rename below stays on one file system and replaces the old file at once.
    std::random_device zufall;
    fs::path temp;
    int fd = -1;
    for (int versuch = 0; versuch < 50 && fd < 0; ++versuch) {
        temp = ordner / ("." + datei.filename().string() + ".neu-" + std::to_string(::getpid()) + "-" +
                         std::to_string(zufall()));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return FEHLER_PFAD_FEHLT;

    // Keep the permissions of the file that is replaced.
    struct stat alt {};
    if (::stat(datei.c_str(), &alt) == 0) ::fchmod(fd, alt.st_mode & 07777);

    const std::uint8_t* p = bytes.data();
    std::size_t rest = bytes.size();
    bool gut = true;
    while (rest > 0) {
        ssize_t n = ::write(fd, p, rest);
        if (n < 0) {
            if (errno == EINTR) continue;
            gut = false;
            break;
        }
        p += n;
        rest -= static_cast<std::size_t>(n);
    }
    if (gut && ::fsync(fd) != 0) gut = false;
    if (::close(fd) != 0) gut = false;
    if (gut && ::rename(temp.c_str(), datei.c_str()) != 0) gut = false;
    if (!gut) {
        ::unlink(temp.c_str());
        return FEHLER_PFAD_FEHLT;
    }
    // Make the rename itself durable.
    int ofd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (ofd >= 0) {
        ::fsync(ofd);
        ::close(ofd);
    }
    return {};
}

}  // namespace plattform
