#include "basis/dateien.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "basis/fehler.h"

namespace fs = std::filesystem;

namespace plattform {

namespace {

std::mutex ausfall_schutz;
Dateiausfall ausfall;
std::atomic<bool> ausfall_gesetzt{false};

// The errno that a test makes this step fail with; 0 without a test.
int ausgefallen(Dateischritt schritt, const fs::path& datei) {
    if (!ausfall_gesetzt.load(std::memory_order_acquire)) return 0;
    const std::lock_guard<std::mutex> halt(ausfall_schutz);
    return ausfall ? ausfall(schritt, datei) : 0;
}

ssize_t lesen_aus(int fd, const fs::path& datei, void* puffer, std::size_t anzahl) {
    if (const int e = ausgefallen(Dateischritt::lesen, datei)) {
        errno = e;
        return -1;
    }
    return ::read(fd, puffer, anzahl);
}

// A regular file open for reading, closed when it goes; `fehler` says why
// it is not open. Opened without blocking, so that a pipe in the file's
// place is refused at once instead of waiting for a writer.
struct Lesedatei {
    int fd = -1;
    std::uint64_t groesse = 0;
    Fehler fehler;
    explicit Lesedatei(const fs::path& datei) {
        if (const int e = ausgefallen(Dateischritt::oeffnen, datei)) {
            fehler = fehler_aus_errno(e);
            return;
        }
        fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) {
            fehler = fehler_aus_errno(errno);
            return;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0) fehler = fehler_aus_errno(errno);
        else if (S_ISDIR(st.st_mode)) fehler = FEHLER_ORDNER_STATT_DATEI;
        else if (!S_ISREG(st.st_mode)) fehler = FEHLER_KEINE_DATEI;
        if (fehler) {
            ::close(fd);
            fd = -1;
            return;
        }
        groesse = static_cast<std::uint64_t>(st.st_size);
    }
    ~Lesedatei() {
        if (fd >= 0) ::close(fd);
    }
    Lesedatei(const Lesedatei&) = delete;
    Lesedatei& operator=(const Lesedatei&) = delete;
};

// Reads at most `grenze` bytes of a regular file; 62, reading nothing, when
// it is larger than `abweisen_ueber`.
Ergebnis<std::vector<std::uint8_t>> lesen(const fs::path& datei, std::size_t grenze, std::uint64_t abweisen_ueber) {
    const Lesedatei d(datei);
    if (d.fehler) return {{}, d.fehler};
    if (d.groesse > abweisen_ueber) return {{}, FEHLER_HINTER_DATEIENDE};
    std::vector<std::uint8_t> bytes;
    bytes.reserve(std::min<std::uint64_t>(grenze, d.groesse));
    std::uint8_t puffer[1 << 16];
    while (bytes.size() < grenze) {
        const ssize_t n = lesen_aus(d.fd, datei, puffer, std::min(sizeof puffer, grenze - bytes.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {{}, fehler_aus_errno(errno)};
        if (n == 0) break;
        bytes.insert(bytes.end(), puffer, puffer + n);
    }
    return {std::move(bytes), {}};
}

// The head of a text file: the bytes of its first lines (when they are kept)
// and the number of lines that ended in it.
struct Zeilenkopf {
    std::vector<std::uint8_t> bytes;
    std::size_t anzahl = 0;
};

// Reads lines of a regular file until `zeilen` of them have ended, keeping
// their bytes when `behalten` says so. A read that fails half-way keeps the
// count so far and no bytes.
Ergebnis<Zeilenkopf> zeilen_lesen(const fs::path& datei, std::size_t zeilen, bool behalten) {
    Ergebnis<Zeilenkopf> r;
    std::size_t& anzahl = r.wert.anzahl;
    std::vector<std::uint8_t>* bytes = behalten ? &r.wert.bytes : nullptr;
    const Lesedatei d(datei);
    if (d.fehler) return {{}, d.fehler};
    Fehler& f = r.fehler;
    {
        std::uint8_t puffer[1 << 16];
        bool cr_davor = false;  // a CR ended the last block: an LF that follows belongs to it
        bool offen = false;     // bytes of a line without its end yet
        while (anzahl < zeilen) {
            const ssize_t n = lesen_aus(d.fd, datei, puffer, sizeof puffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                if (bytes) bytes->clear();
                f = fehler_aus_errno(errno);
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
    return r;
}

}  // namespace

namespace {

Fehler nummer_aus_errno(int fehlernummer) {
    switch (fehlernummer) {
    case 0: return {};
    case ENOENT:
    case ENOTDIR: return FEHLER_DATEI_FEHLT;
    case EACCES:
    case EPERM:
    case EROFS: return FEHLER_ZUGRIFF;
    case EISDIR: return FEHLER_ORDNER_STATT_DATEI;
    case ENXIO:
    case ENODEV: return FEHLER_KEINE_DATEI;
    default: return FEHLER_EA;
    }
}

// The folder a file is to be written in is missing.
Fehler ordner_fehlt() { return Fehler(FEHLER_PFAD_FEHLT).mit_ursache(ENOENT, true); }

}  // namespace

Fehler fehler_aus_errno(int fehlernummer, bool beim_schreiben) {
    return nummer_aus_errno(fehlernummer).mit_ursache(fehlernummer, beim_schreiben);
}

Fehler ordner_anlegen(const fs::path& ordner) {
    int e = ausgefallen(Dateischritt::anlegen, ordner);
    if (e == 0 && ::mkdir(ordner.c_str(), 0777) != 0) e = errno;
    if (e == EEXIST) return Fehler(FEHLER_ORDNER_STATT_DATEI).mit_ursache(e, true);
    return e == 0 ? Fehler() : fehler_aus_errno(e, true);
}

Fehler ordner_umbenennen(const fs::path& von, const fs::path& nach) {
    int e = ausgefallen(Dateischritt::umbenennen, nach);
    // RENAME_NOREPLACE: an empty folder of that name made meanwhile is not replaced.
    if (e == 0 && ::renameat2(AT_FDCWD, von.c_str(), AT_FDCWD, nach.c_str(), RENAME_NOREPLACE) != 0) e = errno;
    if (e == EEXIST || e == ENOTEMPTY) return Fehler(FEHLER_ORDNER_STATT_DATEI).mit_ursache(e, true);
    return e == 0 ? Fehler() : fehler_aus_errno(e, true);
}

void dateiausfall_setzen(Dateiausfall neu) {
    const std::lock_guard<std::mutex> halt(ausfall_schutz);
    ausfall = std::move(neu);
    ausfall_gesetzt.store(static_cast<bool>(ausfall), std::memory_order_release);
}

Ergebnis<std::vector<std::uint8_t>> datei_zeilen_lesen(const fs::path& datei, std::size_t zeilen) {
    auto [kopf, fehler] = zeilen_lesen(datei, zeilen, true);
    return {std::move(kopf.bytes), fehler};
}

Ergebnis<std::size_t> datei_zeilen_zaehlen(const fs::path& datei, std::size_t hoechstens) {
    const auto [kopf, fehler] = zeilen_lesen(datei, hoechstens, false);
    return {kopf.anzahl, fehler};
}

Ergebnis<std::vector<std::uint8_t>> datei_lesen(const fs::path& datei, std::size_t hoechstens) {
    // One byte more than allowed shows a file that grew after it was measured.
    const std::size_t grenze = hoechstens == SIZE_MAX ? hoechstens : hoechstens + 1;
    auto r = lesen(datei, grenze, hoechstens);
    if (!r.fehler && r.wert.size() > hoechstens) return {{}, FEHLER_HINTER_DATEIENDE};
    return r;
}

Ergebnis<std::vector<std::uint8_t>> datei_anfang_lesen(const fs::path& datei, std::size_t hoechstens) {
    return lesen(datei, hoechstens, UINT64_MAX);
}

Fehler datei_anlegbar(const fs::path& datei) {
    const fs::path ordner = datei.has_parent_path() ? datei.parent_path() : fs::path(".");
    std::error_code ec;
    if (!fs::is_directory(ordner, ec)) return ordner_fehlt();
    if (const int e = ausgefallen(Dateischritt::anlegen, datei)) return fehler_aus_errno(e, true);
    if (::access(ordner.c_str(), W_OK | X_OK) != 0) return fehler_aus_errno(errno, true);
    return {};
}

namespace {

// Writes all of `bytes` to `fd`; the errno of a failure, else 0.
int alles_schreiben(int fd, const fs::path& datei, const std::uint8_t* p, std::size_t rest) {
    while (rest > 0) {
        if (const int e = ausgefallen(Dateischritt::schreiben, datei)) return e;
        const ssize_t n = ::write(fd, p, rest);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        p += n;
        rest -= static_cast<std::size_t>(n);
    }
    return 0;
}

// The atomic replacement: `schreiber` fills a new file in the same folder,
// which is flushed to disk and renamed over the old one.
Fehler ersetzen_mit(const fs::path& datei, const std::function<int(int fd)>& schreiber) {
    const fs::path ordner = datei.has_parent_path() ? datei.parent_path() : fs::path(".");
    std::error_code ec;
    if (!fs::is_directory(ordner, ec)) return ordner_fehlt();
    if (fs::is_directory(datei, ec)) return FEHLER_ORDNER_STATT_DATEI;
    // A file that is not writable is not replaced behind its back by the rename:
    // its write protection is honoured as a write in place would honour it.
    struct stat vorher {};
    if (::stat(datei.c_str(), &vorher) == 0 && (vorher.st_mode & 0222) == 0)
        return Fehler(FEHLER_ZUGRIFF).mit_ursache(EACCES, true);

    // A new file that only this call knows, in the same folder, so that the
    // rename below stays on one file system and replaces the old file at once.
    // Its name carries the writer's process number, so that one left by a
    // killed writer can be told from one still being written.
    std::random_device zufall;
    fs::path temp;
    int fd = -1;
    int fehlernummer = 0;
    for (int versuch = 0; versuch < 50 && fd < 0; ++versuch) {
        temp = ordner / (std::string(TEMP_VORSILBE) + datei.filename().string() + TEMP_MITTE + std::to_string(::getpid()) +
                         "-" + std::to_string(zufall()));
        if ((fehlernummer = ausgefallen(Dateischritt::anlegen, datei)) != 0) break;
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        fehlernummer = fd < 0 ? errno : 0;
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        if (fehlernummer == EEXIST) return FEHLER_PFAD_FEHLT;
        // No temporary file in a folder that is not there: the folder is missing.
        const Fehler f = fehler_aus_errno(fehlernummer, true);
        return f == FEHLER_DATEI_FEHLT ? Fehler(FEHLER_PFAD_FEHLT).mit_ursache(f.ursache(), true) : f;
    }

    // Keep the permissions of the file that is replaced.
    struct stat alt {};
    if (::stat(datei.c_str(), &alt) == 0) ::fchmod(fd, alt.st_mode & 07777);

    fehlernummer = schreiber(fd);
    if (fehlernummer == 0 && ::fsync(fd) != 0) fehlernummer = errno;
    if (::close(fd) != 0 && fehlernummer == 0) fehlernummer = errno;
    if (fehlernummer == 0) fehlernummer = ausgefallen(Dateischritt::umbenennen, datei);
    if (fehlernummer == 0 && ::rename(temp.c_str(), datei.c_str()) != 0) fehlernummer = errno;
    if (fehlernummer != 0) {
        ::unlink(temp.c_str());
        const Fehler f = fehler_aus_errno(fehlernummer, true);
        // A failure that says nothing of its own is reported as a file that cannot be written.
        return f == FEHLER_DATEI_FEHLT ? Fehler(FEHLER_PFAD_FEHLT).mit_ursache(f.ursache(), true) : f;
    }
    // Make the rename itself durable.
    int ofd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (ofd >= 0) {
        ::fsync(ofd);
        ::close(ofd);
    }
    return {};
}

}  // namespace

Fehler datei_ersetzen(const fs::path& datei, std::span<const std::uint8_t> bytes) {
    return ersetzen_mit(datei, [&](int fd) { return alles_schreiben(fd, datei, bytes.data(), bytes.size()); });
}

Fehler datei_kopf_ersetzen(const fs::path& datei, std::span<const std::uint8_t> kopf, std::uint64_t hoechstens) {
    // The old file stays open from here to the copy, so what is kept is what was measured.
    const Lesedatei alt(datei);
    if (alt.fehler && alt.fehler != FEHLER_DATEI_FEHLT) return alt.fehler;
    if (!alt.fehler && alt.groesse > hoechstens) return FEHLER_HINTER_DATEIENDE;
    return ersetzen_mit(datei, [&](int fd) {
        if (const int e = alles_schreiben(fd, datei, kopf.data(), kopf.size())) return e;
        if (alt.fehler || alt.groesse <= kopf.size()) return 0;
        if (::lseek(alt.fd, static_cast<off_t>(kopf.size()), SEEK_SET) < 0) return errno;
        std::vector<std::uint8_t> puffer(1 << 16);
        for (;;) {
            const ssize_t n = lesen_aus(alt.fd, datei, puffer.data(), puffer.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return errno;
            if (n == 0) return 0;
            if (const int e = alles_schreiben(fd, datei, puffer.data(), static_cast<std::size_t>(n))) return e;
        }
    });
}

}  // namespace plattform
