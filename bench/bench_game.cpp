// Figures of the game window, offscreen:
//   startup-ratio       start-up to the first shown field, divided by a bare
//                       full-screen window showing one JPEG, in the same run
//   tick-us             cost of one movement tick (handler and repaint)
//   tick-period-ms      mean period of the real 40 ms movement timer while music plays
//   tick-jitter-p99-ms  99th percentile of the deviation of that period from 40 ms
//   fight-step-us       one opening or closing step of the fight box, laid out and the window painted
//   fight-open-ms       from the encounter to the box fully open on the real timers (21 steps of
//                       one display frame each: 336 ms)
//   intro-frame-ms      one step of the intro at the scale of a 1920 × 1080 screen: the text (with its
//                       outline) moved and the window drawn (grabbed)
//   startup-real-ms     the real program morvandel with its SoundFont under Xvfb: from exec to
//                       field 1 painted on the screen
//   startup-real-ratio  that, divided by a bare Qt full-screen window showing the same JPEG
//                       (bench_leerfenster), started and watched the same way right after it:
//                       the median of 15 such pairs
//   startup-phase-<p>-ms  the parts of startup-real-ms, medians, from the marks the program
//                       writes with MORVANDEL_MESSPUNKTE (game/kern/messpunkte.h): exec, qapplication,
//                       spiel (media layer), aufgebaut (every screen's elements), feld1 (field 1, its
//                       pictures and tune asked for), gezeigt, erstes-bild (first paint), bildschirm
//                       (first paint to field 1 seen in a grab); startup-bare-phase-* the same of
//                       bench_leerfenster; startup-after-paint-setup-ms what waits for the first paint
//   soundfont-ready-ms  from exec to the first non-silent sample of field 1's tune, warm starts
//   rss-field1-mb       resident memory of the real program with field 1 shown and its tune
//                       sounding; rss-field1-ratio that against bench_leerfenster showing field 1's
//                       picture on the same screen in the same run (rss-bare-window-mb)
//   rss-after-tunes-mb  the same after ten changes of tune in the jukebox, back on field 1
//                       (rss-after-tunes-growth-mb: the difference)
//   screen-picture-decode-ms  the longest decode of a screen's picture (title, intro, dialog,
//                       inventory, saves), median of 9 each: each is decoded when its screen is
//                       first painted, so this is what that paint waits for
// The SoundFont is the game's own choice (FluidR3_GM where installed), printed as a comment line.
// MORVANDEL_BENCH_NUR_SPEICHER=1 measures the rss-* figures alone (for looking into memory),
// MORVANDEL_BENCH_NUR_START=1 the startup-real-* and soundfont-ready-ms figures alone, and
// MORVANDEL_BENCH_SPIEL=<name> starts that program of the game folder in place of morvandel
// (another build of it, to compare two builds in one run under the same load).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "game/combat/kampf.h"
#include "game/field/bewegung.h"
#include "game/shell/feldwache.h"
#include "game/shell/hauptfenster.h"
#include "game/shell/startargumente.h"
#include "game/tests/testwelt.h"
#include "oberflaeche/bild.h"
#include "platform/medien/medien_intern.h"
#include "platform/zeit/zeitgeber.h"
#include "testhilfe/anzeige.h"

namespace fs = std::filesystem;

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The game folder: the shipped world when it is complete, else a small one.
struct Ordnerwahl {
    std::unique_ptr<testwelt::Ordner> eigen;
    fs::path pfad;
};

Ordnerwahl ordner_waehlen() {
    Ordnerwahl w;
    std::string fehlt;
    if (testwelt::welt_vollstaendig(fehlt)) {
        w.pfad = MORVANDEL_SPIELORDNER;
        return w;
    }
    std::fprintf(stderr, "bench_game: shipped world incomplete (%s), using a small world\n", fehlt.c_str());
    w.eigen = std::make_unique<testwelt::Ordner>();
    w.eigen->grundausstattung();
    testwelt::Feldbau f1(1);
    f1.start(5, 10);
    w.eigen->feld(1, f1);
    w.pfad = w.eigen->pfad();
    return w;
}

// A window on the folder with silent media and no message box.
spiel::Startoptionen stumm(const fs::path& ordner, plattform::Uhr& uhr) {
    spiel::Startoptionen o;
    o.spielordner = ordner;
    o.uhr = &uhr;
    o.medien.stumm = true;
    o.meldung = [](const QString&, const QString&) {};
    o.beenden = [] {};
    return o;
}

double start_ms(const fs::path& ordner) {
    plattform::QtUhr uhr;
    QElapsedTimer t;
    t.start();
    spiel::Hauptfenster fenster(stumm(ordner, uhr));
    fenster.showFullScreen();
    QCoreApplication::processEvents();
    fenster.repaint();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

double nackt_ms(const QString& jpeg) {
    QElapsedTimer t;
    t.start();
    QLabel fenster;
    fenster.setStyleSheet(QStringLiteral("background: black"));
    fenster.setAlignment(Qt::AlignCenter);
    fenster.setPixmap(QPixmap::fromImage(QImage(jpeg)));  // decoded each time, no pixmap cache
    fenster.showFullScreen();
    QCoreApplication::processEvents();
    fenster.repaint();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// The marks of a real program (game/kern/messpunkte.h): a pipe whose end the
// program keeps, named to it by MORVANDEL_MESSPUNKTE.
class Messpunkte {
public:
    Messpunkte() {
        if (::pipe(fd_) != 0) {
            fd_[0] = fd_[1] = -1;
            return;
        }
        ::fcntl(fd_[0], F_SETFL, O_NONBLOCK);
        ::fcntl(fd_[0], F_SETFD, FD_CLOEXEC);
    }
    ~Messpunkte() {
        for (int fd : fd_)
            if (fd >= 0) ::close(fd);
    }
    Messpunkte(const Messpunkte&) = delete;
    Messpunkte& operator=(const Messpunkte&) = delete;

    int schreibende() const { return fd_[1]; }
    std::string umgebung() const { return "MORVANDEL_MESSPUNKTE=" + std::to_string(fd_[1]); }
    // Takes the lines that have arrived.
    void lesen() {
        char puffer[4096];
        for (ssize_t n; fd_[0] >= 0 && (n = ::read(fd_[0], puffer, sizeof puffer)) > 0;)
            rest_.append(puffer, static_cast<std::size_t>(n));
        for (std::size_t ende; (ende = rest_.find('\n')) != std::string::npos; rest_.erase(0, ende + 1)) {
            const std::string zeile = rest_.substr(0, ende);
            const std::size_t leer = zeile.rfind(' ');
            if (leer != std::string::npos)
                punkte_.emplace_back(zeile.substr(0, leer), std::strtoll(zeile.c_str() + leer + 1, nullptr, 10));
        }
    }
    // The first mark of that name, in ns of CLOCK_MONOTONIC.
    std::optional<std::int64_t> zeit(const std::string& name) {
        lesen();
        for (const auto& [n, t] : punkte_)
            if (n == name) return t;
        return std::nullopt;
    }
    int anzahl(const std::string& name) {
        lesen();
        return static_cast<int>(std::count_if(punkte_.begin(), punkte_.end(), [&](const auto& p) { return p.first == name; }));
    }

private:
    int fd_[2] = {-1, -1};
    std::string rest_;
    std::vector<std::pair<std::string, std::int64_t>> punkte_;
};

std::int64_t monoton_ns() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// A line of /proc/<pid>/status in kB ("VmRSS", "RssAnon", ...), 0 when unknown.
long status_kb(pid_t pid, const std::string& feld) {
    std::ifstream ein("/proc/" + std::to_string(pid) + "/status");
    for (std::string zeile; std::getline(ein, zeile);)
        if (zeile.rfind(feld + ":", 0) == 0) return std::strtol(zeile.c_str() + feld.size() + 1, nullptr, 10);
    return 0;
}

double rss_mb(pid_t pid) { return static_cast<double>(status_kb(pid, "VmRSS")) / 1024.0; }

void speicher_zeigen(const char* wer, pid_t pid) {
    std::fprintf(stderr, "bench_game: %s VmRSS %ld kB (anon %ld, file %ld, shmem %ld)\n", wer, status_kb(pid, "VmRSS"),
                 status_kb(pid, "RssAnon"), status_kb(pid, "RssFile"), status_kb(pid, "RssShmem"));
}

// The screen's part that shows field 1's picture, away from the hero.
struct Feldbild {
    QImage vorlage;
    QRect auf_schirm;
    explicit Feldbild(const QImage& bild) {
        const QRect teil(200, 150, 400, 300);
        vorlage = bild.copy(teil);
        auf_schirm = teil.translated((1024 - bild.width()) / 2, (768 - bild.height()) / 2);
    }
    bool gezeigt(testhilfe::XAnzeige& x) const { return testhilfe::gleichheit(x.bild(auf_schirm), vorlage, 12) > 0.95; }
};

// One start of a program on the display, with its marks.
struct Start {
    double ms = 0;  // from exec to the first grab that shows field 1; 0 when it never does
    std::map<std::string, double> marken;  // mark -> ms since exec
};

// Starts `programm`, waits until the screen shows field 1, runs `danach`
// (with the process and its marks), ends the program and waits for the black screen.
Start zeigen(testhilfe::XAnzeige& x, const std::vector<std::string>& programm, const fs::path& ordner,
             const Feldbild& feld, const std::function<void(testhilfe::Prozess&, Messpunkte&)>& danach = {}) {
    Messpunkte punkte;
    std::vector<std::string> umgebung = x.umgebung();
    umgebung.push_back(punkte.umgebung());
    Start s;
    const std::int64_t anfang = monoton_ns();
    testhilfe::Prozess p(programm, ordner, umgebung, {}, punkte.schreibende());
    const bool gezeigt = testhilfe::warten_bis([&] { return feld.gezeigt(x); }, std::chrono::seconds(20),
                                               std::chrono::milliseconds(1));
    const std::int64_t gesehen = monoton_ns();
    if (!gezeigt) {
        const QString datei = QDir::temp().filePath(QStringLiteral("bench_game-start.png"));
        x.bild().save(datei);
        std::fprintf(stderr, "bench_game: %s never showed field 1; last screen %s\n", programm[0].c_str(),
                     datei.toLocal8Bit().constData());
    } else {
        s.ms = static_cast<double>(gesehen - anfang) / 1e6;
        if (danach) danach(p, punkte);
    }
    punkte.lesen();
    for (const char* name : {"main", "qapplication", "spiel", "aufgebaut", "feld1", "gezeigt", "erstes-bild",
                             "eingerichtet", "klingt"})
        if (const auto t = punkte.zeit(name)) s.marken[name] = static_cast<double>(*t - anfang) / 1e6;
    p.beenden();
    // The next start begins on a black screen again.
    testhilfe::warten_bis([&] { return testhilfe::mittelfarbe(x.bild(feld.auf_schirm)).value() < 8; },
                          std::chrono::seconds(10));
    return s;
}

// Waits for the first non-silent sample of the music (at most 20 s).
void klingen_abwarten(testhilfe::Prozess&, Messpunkte& punkte) {
    testhilfe::warten_bis([&] { return punkte.zeit("klingt").has_value(); }, std::chrono::seconds(20),
                          std::chrono::milliseconds(1));
}

// The median time between two marks of the starts that have both (NaN
// otherwise); "" is the exec, "bildschirm" field 1 seen on the screen.
double phase(const std::vector<Start>& starts, const std::string& von, const std::string& bis) {
    std::vector<double> d;
    for (const Start& s : starts) {
        auto zeit = [&](const std::string& name) -> std::optional<double> {
            if (name.empty()) return 0.0;
            if (name == "bildschirm") return s.ms;
            const auto it = s.marken.find(name);
            return it == s.marken.end() ? std::nullopt : std::optional<double>(it->second);
        };
        const auto t0 = zeit(von), t1 = zeit(bis);
        if (t0 && t1) d.push_back(*t1 - *t0);
    }
    return d.empty() ? std::nan("") : median(d);
}

void phasen_zeigen(const char* vorsilbe, const std::vector<Start>& starts, const std::vector<std::string>& marken) {
    std::string von;
    for (const std::string& bis : marken) {
        const std::string name = von.empty() ? "exec" : bis;
        const double v = phase(starts, von, bis);
        if (!std::isnan(v)) std::printf("%s-%s-ms: %.1f ms\n", vorsilbe, name.c_str(), v);
        von = bis;
    }
}

// Ten changes of tune in the jukebox (five on, five back to field 1's tune),
// then the inventory closed: field 1 with its tune again. True when the
// game started the ten tunes and shows field 1.
bool zehn_stuecke(testhilfe::XAnzeige& x, const Feldbild& feld, Messpunkte& punkte) {
    auto taste = [&](const char* k, int ms = 120) {
        x.xdotool({"key", k});
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    };
    const int vorher = punkte.anzahl("stueck");
    taste("0", 600);  // the inventory, after its key guard
    for (int i = 0; i < 4; ++i) taste("2");  // down to "Jukebox"
    for (int i = 0; i < 4; ++i) taste("6");  // from "play" to "next tune"
    auto stueck = [&](int n) {
        taste("5");
        const bool gestartet = testhilfe::warten_bis([&] { return punkte.anzahl("stueck") >= vorher + n; },
                                                     std::chrono::seconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // its presets in, the tune sounding
        return gestartet;
    };
    bool alle = true;
    for (int n = 1; n <= 5; ++n) alle = stueck(n) && alle;
    for (int i = 0; i < 6; ++i) taste("4");  // to "previous tune"
    for (int n = 6; n <= 10; ++n) alle = stueck(n) && alle;
    taste("0", 600);
    const bool zurueck = testhilfe::warten_bis([&] { return feld.gezeigt(x); }, std::chrono::seconds(5));
    if (!alle || !zurueck)
        std::fprintf(stderr, "bench_game: the jukebox started %d of 10 tunes; field 1 %s\n",
                     punkte.anzahl("stueck") - vorher, zurueck ? "shown again" : "not shown again");
    return alle && zurueck;
}

// The real program against the bare window, alternating, median of each;
// then its memory against the bare window's.
void start_echt(const fs::path& spielordner) {
    const char* anderes = std::getenv("MORVANDEL_BENCH_SPIEL");
    const fs::path spiel = spielordner / (anderes && *anderes ? anderes : "morvandel");
    const fs::path leer = fs::path(MORVANDEL_BENCHORDNER) / "bench_leerfenster";
    if (!fs::exists(spiel) || !fs::exists(leer)) {
        std::printf("startup-real-ms: skipped (morvandel or bench_leerfenster missing)\n");
        return;
    }
    if (!testhilfe::programm_vorhanden("Xvfb")) {
        std::printf("startup-real-ms: skipped (Xvfb missing; scripts/install-deps installs it)\n");
        return;
    }
    testhilfe::XAnzeige x(1024, 768);
    if (!x.bereit()) {
        std::printf("startup-real-ms: skipped (%s)\n", x.fehler().c_str());
        return;
    }
    // The game's wish, else what the media layer's discovery finds (TimGM6mb or another).
    fs::path sf = spiel::soundfont_waehlen();
    if (sf.empty()) sf = plattform::medien_intern::soundfont_suchen({}, "/");
    std::printf("# SoundFont: %s\n", sf.empty() ? "none (silent synthesizer)" : sf.c_str());
    const fs::path jpeg = spielordner / "Spielfeld" / "1" / "feld1.jpg";
    const Feldbild feld(QImage(QString::fromStdString(jpeg.string())).convertToFormat(QImage::Format_RGB32));
    const std::vector<std::string> echt{spiel.string(), "--skalierung", "1"}, nackt{leer.string(), jpeg.string()};
    const bool nur_speicher = std::getenv("MORVANDEL_BENCH_NUR_SPEICHER") != nullptr;
    // Warm caches (fonts, plugins, SoundFont): every start below is a second start.
    const Start erster = zeigen(x, echt, spielordner, feld, klingen_abwarten);
    zeigen(x, nackt, spielordner, feld);
    // Pairs of starts, one right after the other: the ratio of each pair is
    // measured under the same load, and the median of the pairs' ratios is
    // the figure.
    std::vector<Start> spiel_starts, nackt_starts;
    std::vector<double> spiel_zeiten, nackt_zeiten, verhaeltnisse, bereit;
    for (int i = 0; i < (nur_speicher ? 0 : 15); ++i) {
        spiel_starts.push_back(zeigen(x, echt, spielordner, feld, klingen_abwarten));
        nackt_starts.push_back(zeigen(x, nackt, spielordner, feld));
        spiel_zeiten.push_back(spiel_starts.back().ms);
        nackt_zeiten.push_back(nackt_starts.back().ms);
        if (spiel_zeiten.back() == 0.0 || nackt_zeiten.back() == 0.0) {
            std::printf("startup-real-ms: skipped (field 1 never appeared on the screen)\n");
            return;
        }
        verhaeltnisse.push_back(spiel_zeiten.back() / nackt_zeiten.back());
        if (const auto k = spiel_starts.back().marken.find("klingt"); k != spiel_starts.back().marken.end())
            bereit.push_back(k->second);
    }
    if (!nur_speicher) {
        std::fprintf(stderr, "bench_game: real start-up %.1f ms, bare window %.1f ms (medians of %zu)\n",
                     median(spiel_zeiten), median(nackt_zeiten), spiel_zeiten.size());
        std::printf("startup-real-ms: %.1f ms\n", median(spiel_zeiten));
        std::printf("startup-real-ratio: %.2f x\n", median(verhaeltnisse));
        // The phases: exec to main, to QApplication, to the media layer made, to
        // every screen's elements made, to field 1 with its pictures and tune, to
        // the window shown, to its first paint, to field 1 seen on the screen.
        phasen_zeigen("startup-phase", spiel_starts,
                      {"main", "qapplication", "spiel", "aufgebaut", "feld1", "gezeigt", "erstes-bild", "bildschirm"});
        phasen_zeigen("startup-bare-phase", nackt_starts, {"main", "qapplication", "feld1", "gezeigt", "erstes-bild", "bildschirm"});
        std::printf("startup-after-paint-setup-ms: %.1f ms\n", phase(spiel_starts, "erstes-bild", "eingerichtet"));
        if (const auto k = erster.marken.find("klingt"); k != erster.marken.end())
            std::fprintf(stderr, "bench_game: first start's tune sounded after %.1f ms\n", k->second);
        if (bereit.empty())
            std::printf("soundfont-ready-ms: skipped (the tune never sounded)\n");
        else
            std::printf("soundfont-ready-ms: %.1f ms\n", median(bereit));
    }

    if (std::getenv("MORVANDEL_BENCH_NUR_START") != nullptr) return;
    // Memory: field 1 shown with its tune sounding, then after ten tunes back on field 1.
    double feld1 = 0, nach_stuecken = 0, nackt_mb = 0;
    bool stuecke = false;
    zeigen(x, echt, spielordner, feld, [&](testhilfe::Prozess& p, Messpunkte& punkte) {
        klingen_abwarten(p, punkte);
        std::this_thread::sleep_for(std::chrono::seconds(2));
        feld1 = rss_mb(p.pid());
        speicher_zeigen("field 1", p.pid());
        stuecke = zehn_stuecke(x, feld, punkte);
        std::this_thread::sleep_for(std::chrono::seconds(2));
        nach_stuecken = rss_mb(p.pid());
        speicher_zeigen("after ten tunes", p.pid());
    });
    zeigen(x, nackt, spielordner, feld, [&](testhilfe::Prozess& p, Messpunkte&) {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        nackt_mb = rss_mb(p.pid());
        speicher_zeigen("bare window", p.pid());
    });
    if (feld1 == 0 || nackt_mb == 0) {
        std::printf("rss-field1-mb: skipped (no resident size read)\n");
        return;
    }
    std::printf("rss-field1-mb: %.1f MB\n", feld1);
    std::printf("rss-bare-window-mb: %.1f MB\n", nackt_mb);
    std::printf("rss-field1-ratio: %.2f x\n", feld1 / nackt_mb);
    if (stuecke) {
        std::printf("rss-after-tunes-mb: %.1f MB\n", nach_stuecken);
        std::printf("rss-after-tunes-growth-mb: %.1f MB\n", nach_stuecken - feld1);
    }
    else
        std::printf("rss-after-tunes-mb: skipped (the jukebox did not play ten tunes)\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    Ordnerwahl ordner = ordner_waehlen();

    // The screens' pictures, decoded as their first paint decodes them.
    {
        double laengste = 0;
        for (const std::string_view pfad : {formate::TITELBILD, formate::INTROBILD, formate::TEXTRAHMENBILD,
                                            formate::INVENTARBILD, formate::SPIELSTANDBILD}) {
            std::vector<double> dauern;
            for (int i = 0; i < 9; ++i) {
                QElapsedTimer t;
                t.start();
                const auto bild = oberflaeche::bild_laden(ordner.pfad, pfad);
                dauern.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
                if (bild.fehler) dauern.back() = 0;
            }
            laengste = std::max(laengste, median(dauern));
        }
        std::printf("screen-picture-decode-ms: %.2f ms\n", laengste);
    }
    if (std::getenv("MORVANDEL_BENCH_NUR_SPEICHER") != nullptr || std::getenv("MORVANDEL_BENCH_NUR_START") != nullptr) {
        if (!ordner.eigen) start_echt(ordner.pfad);
        return 0;
    }

    // Start-up against the bare window, alternating, median of each.
    {
        const QString jpeg = QString::fromStdString((ordner.pfad / "Spielfeld" / "1" / "feld1.jpg").string());
        start_ms(ordner.pfad);  // warm caches (fonts, plugins, SoundFont)
        nackt_ms(jpeg);
        std::vector<double> spiel_zeiten, nackt_zeiten;
        for (int i = 0; i < 7; ++i) {
            spiel_zeiten.push_back(start_ms(ordner.pfad));
            nackt_zeiten.push_back(nackt_ms(jpeg));
        }
        std::fprintf(stderr, "bench_game: start-up %.2f ms, bare window %.2f ms (medians)\n", median(spiel_zeiten),
                     median(nackt_zeiten));
        std::printf("startup-ratio: %.2f x\n", median(spiel_zeiten) / median(nackt_zeiten));
    }

    // Cost of one tick: the hero walks to and fro on field 1, the window repaints.
    {
        plattform::VirtuelleUhr uhr;
        spiel::Hauptfenster fenster(stumm(ordner.pfad, uhr));
        fenster.showFullScreen();
        QCoreApplication::processEvents();
        spiel::Spiel& s = fenster.spiel();
        const int n = 4000;
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < n; ++i) {
            s.z.Bewegung = (i / 4) % 2 == 0 ? 3 : 2;  // a cell down, a cell up
            spiel::bewegung_tick(s);
            QCoreApplication::processEvents();
        }
        std::printf("tick-us: %.1f us\n", static_cast<double>(t.nsecsElapsed()) / 1e3 / n);
    }

    // A game started with --feld reads its field again after a save in the editor: field 1's
    // layers, picture and persons, median of 9 (the wait of NACHLADEN_MS before it comes on top).
    {
        plattform::VirtuelleUhr uhr;
        spiel::Startoptionen o = stumm(ordner.pfad, uhr);
        o.testort = spiel::Testort{1, std::pair{15, 12}, std::nullopt, 0};
        spiel::Hauptfenster fenster(o);
        spiel::Spiel& s = fenster.spiel();
        std::vector<double> dauern;
        for (int i = 0; i < 9 && s.feldwache; ++i) {
            QElapsedTimer t;
            t.start();
            spiel::feld_nachladen(s);
            dauern.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        }
        if (dauern.empty() || s.feldwache->nachgeladen != 9) std::printf("field-reload-ms: skipped (field 1 not read again)\n");
        else std::printf("field-reload-ms: %.2f ms\n", median(dauern));
    }

    // The real 40 ms timer while the background tune plays.
    {
        plattform::QtUhr uhr;
        spiel::Startoptionen o;
        o.spielordner = ordner.pfad;
        o.uhr = &uhr;
        o.meldung = [](const QString&, const QString&) {};
        o.beenden = [] {};
        spiel::Hauptfenster fenster(o);
        fenster.showFullScreen();
        spiel::Spiel& s = fenster.spiel();
        std::vector<double> zeiten;
        QElapsedTimer t;
        t.start();
        auto tick = s.feld.Timer_Bewegungsanimation->beim_tick;
        s.feld.Timer_Bewegungsanimation->beim_tick = [&] {
            zeiten.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
            s.z.Bewegung = (zeiten.size() / 4) % 2 == 0 ? 3 : 2;
            tick();
            if (zeiten.size() >= 126) QCoreApplication::quit();
        };
        s.feld.Timer_Bewegungsanimation->starten();
        app.exec();
        std::vector<double> perioden, abweichungen;
        for (std::size_t i = 2; i < zeiten.size(); ++i) {  // the first period starts with the timer
            perioden.push_back(zeiten[i] - zeiten[i - 1]);
            abweichungen.push_back(std::abs(zeiten[i] - zeiten[i - 1] - 40.0));
        }
        double summe = 0;
        for (double p : perioden) summe += p;
        std::sort(abweichungen.begin(), abweichungen.end());
        const double p99 = abweichungen[static_cast<std::size_t>(std::ceil(0.99 * abweichungen.size())) - 1];
        std::printf("tick-period-ms: %.2f ms\n", summe / static_cast<double>(perioden.size()));
        std::printf("tick-jitter-p99-ms: %.2f ms\n", p99);
        std::fprintf(stderr, "bench_game: music %s, audio device %s\n", s.ton.HMusik->zustand() == 2 ? "playing" : "silent",
                     s.ton.medien->hat_geraet() ? "yes" : "none (clocked silent output)");
    }

    // One step of the fight box: opened and closed again and again on the virtual clock.
    {
        plattform::VirtuelleUhr uhr;
        spiel::Hauptfenster fenster(stumm(ordner.pfad, uhr));
        fenster.showFullScreen();
        QCoreApplication::processEvents();
        spiel::Spiel& s = fenster.spiel();
        spiel::Startwerte(s.held);
        spiel::heldposition_berechnen(s.feld);
        double summe_ns = 0;
        int schritte = 0;
        auto schritt = [&] {
            QElapsedTimer t;
            t.start();
            uhr.weiter(plattform::BILDTAKT_MS);
            fenster.repaint();
            summe_ns += static_cast<double>(t.nsecsElapsed());
            ++schritte;
        };
        for (int kampf = 0; kampf < 20; ++kampf) {
            s.kampf.Monsterkarte[s.feld.HeldSpalte][s.feld.HeldZeile] = 1;
            spiel::kampf_beginnen(spiel::kampfumgebung(s));
            for (int i = 0; i < 21; ++i) schritt();
            uhr.weiter(320);
            spiel::box_schliessen(s.kampf);
            for (int i = 0; i < 20; ++i) schritt();
        }
        std::printf("fight-step-us: %.1f us\n", summe_ns / 1e3 / schritte);
    }

    // The opening on the real timers, from the encounter to the box fully open.
    {
        plattform::QtUhr uhr;
        spiel::Hauptfenster fenster(stumm(ordner.pfad, uhr));
        fenster.showFullScreen();
        QCoreApplication::processEvents();
        spiel::Spiel& s = fenster.spiel();
        spiel::Startwerte(s.held);
        spiel::heldposition_berechnen(s.feld);
        std::vector<double> dauern;
        QElapsedTimer t;
        auto schritt = s.kampf.TmOeffnen->beim_tick;
        s.kampf.TmOeffnen->beim_tick = [&] {
            schritt();
            if (s.kampf.Zoomstufe == 21) {
                dauern.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
                QCoreApplication::quit();
            }
        };
        for (int kampf = 0; kampf < 7; ++kampf) {
            s.kampf.Monsterkarte[s.feld.HeldSpalte][s.feld.HeldZeile] = 1;
            t.start();
            spiel::kampf_beginnen(spiel::kampfumgebung(s));
            app.exec();
            s.kampf.TmErscheinen->stoppen();
            spiel::bildschirm_wechseln(s, spiel::Fenster::Spielfeld);
        }
        std::printf("fight-open-ms: %.1f ms\n", median(dauern));
    }

    // One intro step: its text, outlined, moves up and the whole window is painted.
    {
        testwelt::Spielfenster f(ordner.pfad, QSize(1920, 1080), 36000.0, false, false, [](spiel::Startoptionen& o) {
            o.darstellung = spiel::darstellung_waehlen(std::nullopt, 1920, 1080, nullptr);
        });
        f.fenster().show();
        f.tippen(Qt::Key_Escape, Qt::NoModifier);
        f.tippen(Qt::Key_5);
        for (int i = 0; i < 2; ++i) {
            QWidget* ziel = f.fenster().focusWidget();
            f.druecken(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), false, ziel);
            f.loslassen(Qt::Key_Return, Qt::NoModifier, false, ziel);
        }
        if (f.s().z.fenster() == spiel::Fenster::Intro) {
            f.uhr.weiter(80 * 100);  // the text in the middle of the screen
            const int n = 100;
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < n; ++i) {
                f.uhr.weiter(80);
                (void)f.fenster().grab();
            }
            std::printf("intro-frame-ms: %.2f ms\n", static_cast<double>(t.nsecsElapsed()) / 1e6 / n);
        } else {
            std::printf("intro-frame-ms: skipped (the intro did not open)\n");
        }
    }

    // Only the shipped world's folder holds the real program.
    if (ordner.eigen)
        std::printf("startup-real-ms: skipped (no complete game folder)\n");
    else
        start_echt(ordner.pfad);
    return 0;
}
