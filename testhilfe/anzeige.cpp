#include "testhilfe/anzeige.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using Uhr = std::chrono::steady_clock;

extern char** environ;

namespace testhilfe {

bool warten_bis(const std::function<bool()>& bedingung, Millisekunden frist, Millisekunden takt) {
    const auto ende = Uhr::now() + frist;
    for (;;) {
        if (bedingung()) return true;
        if (Uhr::now() >= ende) return false;
        std::this_thread::sleep_for(takt);
    }
}

bool programm_vorhanden(const std::string& name) {
    const char* pfad = std::getenv("PATH");
    std::string rest = pfad ? pfad : "/usr/bin:/bin";
    size_t anfang = 0;
    while (anfang <= rest.size()) {
        size_t ende = rest.find(':', anfang);
        if (ende == std::string::npos) ende = rest.size();
        const fs::path p = fs::path(rest.substr(anfang, ende - anfang)) / name;
        if (::access(p.c_str(), X_OK) == 0) return true;
        anfang = ende + 1;
    }
    return false;
}

namespace {

// The environment of the test with `dazu` added or replaced.
std::vector<std::string> umgebung_mit(const std::vector<std::string>& dazu) {
    std::vector<std::string> alle;
    for (char** e = environ; *e; ++e) {
        const std::string eintrag = *e;
        const std::string name = eintrag.substr(0, eintrag.find('='));
        bool ersetzt = false;
        for (const std::string& d : dazu)
            if (d.substr(0, d.find('=')) == name) ersetzt = true;
        if (!ersetzt) alle.push_back(eintrag);
    }
    alle.insert(alle.end(), dazu.begin(), dazu.end());
    return alle;
}

int status_von(int s) { return WIFEXITED(s) ? WEXITSTATUS(s) : WIFSIGNALED(s) ? 128 + WTERMSIG(s) : -1; }

// fork and exec; `offen`: a descriptor the child keeps (-1: none).
pid_t starten(const std::vector<std::string>& argumente, const fs::path& ordner, const std::vector<std::string>& umgebung,
              const fs::path& ausgabe, int offen) {
    std::vector<std::string> env = umgebung_mit(umgebung);
    std::vector<char*> argv, envp;
    for (const std::string& a : argumente) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const std::string aus = ausgabe.empty() ? std::string("/dev/null") : ausgabe.string();
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    // Child: only async-signal-safe calls from here.
    const int fd = ::open(aus.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd >= 0) {
        ::dup2(fd, 1);
        ::dup2(fd, 2);
    }
    const int null = ::open("/dev/null", O_RDONLY);
    if (null >= 0) ::dup2(null, 0);
    for (int i = 3; i < 256; ++i)
        if (i != offen) ::close(i);
    ::setpgid(0, 0);
    if (!ordner.empty() && ::chdir(ordner.c_str()) != 0) ::_exit(126);
    ::execvpe(argv[0], argv.data(), envp.data());
    ::_exit(127);
}

}  // namespace

Prozess::Prozess(const std::vector<std::string>& argumente, const fs::path& arbeitsordner,
                 const std::vector<std::string>& umgebung, const fs::path& ausgabe, int behalten) {
    pid_ = starten(argumente, arbeitsordner, umgebung, ausgabe, behalten);
}

Prozess::~Prozess() {
    if (pid_ > 0 && !status_) beenden(Millisekunden(2000));
}

std::optional<int> Prozess::status() {
    if (status_ || pid_ <= 0) return status_;
    int s = 0;
    const pid_t r = ::waitpid(pid_, &s, WNOHANG);
    if (r == pid_) status_ = status_von(s);
    return status_;
}

bool Prozess::laeuft() { return pid_ > 0 && !status(); }

bool Prozess::warten_auf_ende(Millisekunden frist) {
    return warten_bis([&] { return !laeuft(); }, frist, Millisekunden(5));
}

void Prozess::beenden(Millisekunden frist) {
    if (!laeuft()) return;
    ::kill(pid_, SIGTERM);
    if (warten_auf_ende(frist)) return;
    ::kill(pid_, SIGKILL);
    warten_auf_ende(Millisekunden(5000));
}

int ausfuehren(const std::vector<std::string>& argumente, const std::vector<std::string>& umgebung, Millisekunden frist) {
    Prozess p(argumente, {}, umgebung);
    if (!p.gestartet() || !p.warten_auf_ende(frist)) return -1;
    return *p.status();
}

XAnzeige::XAnzeige(int breite, int hoehe) : breite_(breite), hoehe_(hoehe) {
    std::string vorlage = (fs::temp_directory_path() / "morvandel-xdg-XXXXXX").string();
    if (::mkdtemp(vorlage.data())) einstellungen_ = vorlage;
    if (!programm_vorhanden("Xvfb")) {
        fehler_ = "Xvfb fehlt";
        return;
    }
    int rohr[2];
    if (::pipe(rohr) != 0) {
        fehler_ = "pipe: " + std::string(std::strerror(errno));
        return;
    }
    const std::string schirm = std::to_string(breite) + "x" + std::to_string(hoehe) + "x24";
    xvfb_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(rohr[1]), "-screen", "0", schirm,
                                           "-nolisten", "tcp", "-noreset"},
                  fs::path(), std::vector<std::string>{}, fs::path(), rohr[1]);
    ::close(rohr[1]);
    // The server writes its display number and a line end once it takes connections.
    std::string nummer;
    const auto ende = Uhr::now() + std::chrono::seconds(30);
    while (nummer.find('\n') == std::string::npos && Uhr::now() < ende) {
        pollfd p{rohr[0], POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) {
            if (!xvfb_->laeuft()) break;
            continue;
        }
        char puffer[32];
        const ssize_t n = ::read(rohr[0], puffer, sizeof puffer);
        if (n <= 0) break;
        nummer.append(puffer, static_cast<size_t>(n));
    }
    ::close(rohr[0]);
    if (nummer.find('\n') == std::string::npos) {
        fehler_ = "Xvfb nannte keine Anzeige";
        xvfb_.reset();
        return;
    }
    name_ = ":" + nummer.substr(0, nummer.find('\n'));
    anzeige_ = XOpenDisplay(name_.c_str());
    if (!anzeige_) {
        fehler_ = "keine Verbindung zu " + name_;
        xvfb_.reset();
    }
}

XAnzeige::~XAnzeige() {
    if (anzeige_) XCloseDisplay(anzeige_);
    xvfb_.reset();
    std::error_code f;
    if (!einstellungen_.empty()) fs::remove_all(einstellungen_, f);
}

std::vector<std::string> XAnzeige::umgebung() const {
    return {"DISPLAY=" + name_, "QT_QPA_PLATFORM=xcb", "XDG_CONFIG_HOME=" + einstellungen_.string()};
}

QImage XAnzeige::bild(const QRect& bereich) {
    if (!anzeige_) return {};
    const QRect b = bereich.isNull() ? QRect(0, 0, breite_, hoehe_) : bereich.intersected(QRect(0, 0, breite_, hoehe_));
    if (b.isEmpty()) return {};
    XImage* x = XGetImage(anzeige_, DefaultRootWindow(anzeige_), b.x(), b.y(), static_cast<unsigned>(b.width()),
                          static_cast<unsigned>(b.height()), AllPlanes, ZPixmap);
    if (!x) return {};
    QImage bild(b.width(), b.height(), QImage::Format_RGB32);
    if (x->bits_per_pixel == 32 && x->red_mask == 0xff0000 && x->green_mask == 0xff00 && x->blue_mask == 0xff) {
        for (int y = 0; y < b.height(); ++y)
            std::memcpy(bild.scanLine(y), x->data + static_cast<ptrdiff_t>(y) * x->bytes_per_line,
                        static_cast<size_t>(b.width()) * 4);
    } else {
        for (int y = 0; y < b.height(); ++y)
            for (int xx = 0; xx < b.width(); ++xx) {
                const unsigned long p = XGetPixel(x, xx, y);
                bild.setPixel(xx, y, qRgb(static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
                                          static_cast<int>(p & 0xff)));
            }
    }
    XDestroyImage(x);
    return bild;
}

bool XAnzeige::fenster_finden(QSize groesse, QRect& fenster, Millisekunden frist, Millisekunden takt) {
    QImage vorige;
    return warten_bis(
        [&] {
            const QImage s = bild();
            fenster = leuchtende_flaeche(s);
            const bool gleich = s == vorige;
            vorige = s;
            return fenster.size() == groesse && gleich;
        },
        frist, takt);
}

bool XAnzeige::xdotool(const std::vector<std::string>& argumente) {
    std::vector<std::string> a{"xdotool"};
    a.insert(a.end(), argumente.begin(), argumente.end());
    return ausfuehren(a, {"DISPLAY=" + name_}) == 0;
}

bool XAnzeige::zeichen_belegen(const std::string& name) {
    if (!anzeige_) return false;
    const KeySym zeichen = XStringToKeysym(name.c_str());
    if (zeichen == NoSymbol) return false;
    if (XKeysymToKeycode(anzeige_, zeichen) != 0) return true;
    int erster = 0, letzter = 0, breite = 0;
    XDisplayKeycodes(anzeige_, &erster, &letzter);
    KeySym* karte = XGetKeyboardMapping(anzeige_, static_cast<KeyCode>(erster), letzter - erster + 1, &breite);
    if (!karte) return false;
    int frei = 0;
    for (int code = letzter; code >= erster && frei == 0; --code) {
        bool leer = true;
        for (int i = 0; i < breite; ++i) leer = leer && karte[(code - erster) * breite + i] == NoSymbol;
        if (leer) frei = code;
    }
    XFree(karte);
    if (frei == 0) return false;
    KeySym belegung[2] = {zeichen, zeichen};  // without and with Shift
    XChangeKeyboardMapping(anzeige_, frei, 2, belegung, 1);
    XSync(anzeige_, False);
    return true;
}

QRect leuchtende_flaeche(const QImage& bild) {
    const QImage s = bild.convertToFormat(QImage::Format_RGB32);
    int x0 = s.width(), y0 = s.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < s.height(); ++y) {
        const QRgb* z = reinterpret_cast<const QRgb*>(s.constScanLine(y));
        for (int x = 0; x < s.width(); ++x)
            if (qRed(z[x]) + qGreen(z[x]) + qBlue(z[x]) > 30) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

double gleichheit(const QImage& a, const QImage& b, int abstand) {
    if (a.size() != b.size() || a.isNull()) return 0.0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    long gleich = 0;
    for (int r = 0; r < x.height(); ++r) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(r));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(r));
        for (int c = 0; c < x.width(); ++c)
            if (std::abs(qRed(p[c]) - qRed(q[c])) <= abstand && std::abs(qGreen(p[c]) - qGreen(q[c])) <= abstand &&
                std::abs(qBlue(p[c]) - qBlue(q[c])) <= abstand)
                ++gleich;
    }
    return static_cast<double>(gleich) / (static_cast<double>(x.width()) * x.height());
}

QColor mittelfarbe(const QImage& bild) {
    if (bild.isNull()) return {};
    const QImage x = bild.convertToFormat(QImage::Format_RGB32);
    double r = 0, g = 0, b = 0;
    for (int y = 0; y < x.height(); ++y) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(y));
        for (int c = 0; c < x.width(); ++c) r += qRed(p[c]), g += qGreen(p[c]), b += qBlue(p[c]);
    }
    const double n = static_cast<double>(x.width()) * x.height();
    return QColor(static_cast<int>(r / n + 0.5), static_cast<int>(g / n + 0.5), static_cast<int>(b / n + 0.5));
}

void ordner_kopieren(const fs::path& von, const fs::path& nach) {
    fs::copy(von, nach, fs::copy_options::recursive | fs::copy_options::copy_symlinks | fs::copy_options::overwrite_existing);
}

}  // namespace testhilfe
