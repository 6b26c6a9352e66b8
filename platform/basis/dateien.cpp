#include "platform/basis/dateien.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/basis/fehler.h"

namespace fs = std::filesystem;

namespace plattform {

namespace {

// Opens a regular file for reading: its descriptor and size, or 53.
Fehler regulaer_oeffnen(const fs::path& datei, int& fd, struct stat& st) {
    fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return FEHLER_DATEI_FEHLT;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        fd = -1;
        return FEHLER_DATEI_FEHLT;
    }
    return {};
}

}  // namespace

Fehler datei_lesen(const fs::path& datei, std::vector<std::uint8_t>& bytes, std::size_t hoechstens) {
    bytes.clear();
    int fd = -1;
    struct stat st {};
    if (auto f = regulaer_oeffnen(datei, fd, st)) return f;
    if (static_cast<std::uint64_t>(st.st_size) > hoechstens) {
        ::close(fd);
        return FEHLER_HINTER_DATEIENDE;
    }
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t puffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            bytes.clear();
            return FEHLER_DATEI_FEHLT;
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<std::size_t>(n) > hoechstens) {
            ::close(fd);
            bytes.clear();
            return FEHLER_HINTER_DATEIENDE;
        }
        bytes.insert(bytes.end(), puffer, puffer + n);
    }
    ::close(fd);
    return {};
}

Fehler datei_anfang_lesen(const fs::path& datei, std::size_t hoechstens, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    int fd = -1;
    struct stat st {};
    if (auto f = regulaer_oeffnen(datei, fd, st)) return f;
    bytes.resize(hoechstens);
    std::size_t gelesen = 0;
    while (gelesen < hoechstens) {
        const ssize_t n = ::read(fd, bytes.data() + gelesen, hoechstens - gelesen);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            bytes.clear();
            return FEHLER_DATEI_FEHLT;
        }
        if (n == 0) break;
        gelesen += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(gelesen);
    return {};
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
