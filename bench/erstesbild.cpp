// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a program on the X server in $DISPLAY and measures, from X alone, how long it takes
// from exec to the first paint of its first top-level window (its map, then the first damage
// after which it shows more than one colour), then its resident memory 2 s later and the CPU time
// it spends in the 10 s after that without any input. Prints one line of key=value figures.
//
//   erstesbild [--leerlauf SEKUNDEN] PROGRAMM [ARGUMENTE...]
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Uhr = std::chrono::steady_clock;

long statusWert(pid_t pid, const char *schluessel) // kB from /proc/PID/status
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string zeile;
    while (std::getline(status, zeile)) {
        if (zeile.rfind(schluessel, 0) == 0)
            return std::strtol(zeile.c_str() + std::strlen(schluessel), nullptr, 10);
    }
    return -1;
}

double cpuSekunden(pid_t pid) // user + system time from /proc/PID/stat
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string inhalt((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream rest(inhalt.substr(inhalt.rfind(')') + 2));
    std::string feld;
    unsigned long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> feld; ++i) {
        if (i == 14)
            utime = std::stoul(feld);
        if (i == 15)
            stime = std::stoul(feld);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Whether the window shows more than one colour: painted by the program. Mapped, before that,
// it shows the root beneath it, which the X server was started to draw black (-br).
bool bemalt(xcb_connection_t *x, xcb_window_t fenster)
{
    auto *groesse = xcb_get_geometry_reply(x, xcb_get_geometry(x, fenster), nullptr);
    if (!groesse)
        return false;
    auto *bild = xcb_get_image_reply(x,
                                     xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, fenster, 0, 0,
                                                   groesse->width, groesse->height, ~0u),
                                     nullptr);
    std::free(groesse);
    if (!bild)
        return false;
    const auto *daten = reinterpret_cast<const uint32_t *>(xcb_get_image_data(bild));
    const auto anzahl = static_cast<size_t>(xcb_get_image_data_length(bild)) / sizeof(uint32_t);
    const bool ergebnis = std::any_of(
        daten, daten + anzahl, [&](uint32_t p) { return (p & 0xffffff) != (daten[0] & 0xffffff); });
    std::free(bild);
    return ergebnis;
}

[[noreturn]] void abbrechen(const char *grund)
{
    std::fprintf(stderr, "erstesbild: %s\n", grund);
    std::exit(2);
}

} // namespace

int main(int argc, char **argv)
{
    int leerlauf = 10;
    int arg = 1;
    if (arg + 1 < argc && std::strcmp(argv[arg], "--leerlauf") == 0) {
        leerlauf = std::atoi(argv[arg + 1]);
        arg += 2;
    }
    if (arg >= argc)
        abbrechen("usage: erstesbild [--leerlauf SEKUNDEN] PROGRAMM [ARGUMENTE...]");

    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x))
        abbrechen("no X server");
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (!damage || !damage->present)
        abbrechen("the X server has no DAMAGE extension");
    std::free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
    const xcb_window_t wurzel = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t maske = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, wurzel, XCB_CW_EVENT_MASK, &maske);
    xcb_flush(x);

    const Uhr::time_point start = Uhr::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[arg], argv + arg);
        _exit(127);
    }

    // Wait for the first top-level window to be mapped, then for the first damage after which
    // it shows more than the black root beneath it: the map itself reports damage, before the
    // program has drawn anything into the window.
    double bildMs = -1;
    xcb_window_t fenster = XCB_NONE;
    const xcb_damage_damage_t schaden = xcb_generate_id(x);
    pollfd warten{xcb_get_file_descriptor(x), POLLIN, 0};
    while (bildMs < 0) {
        if (Uhr::now() - start > std::chrono::seconds(20)) {
            kill(pid, SIGKILL);
            abbrechen("no paint within 20 s");
        }
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> e(xcb_poll_for_event(x),
                                                                     &std::free);
        if (!e) {
            poll(&warten, 1, 100);
            continue;
        }
        const int art = e->response_type & 0x7f;
        if (art == XCB_MAP_NOTIFY && fenster == XCB_NONE) {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(e.get());
            if (!map->override_redirect) {
                fenster = map->window;
                xcb_damage_create(x, schaden, fenster, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(x);
            }
        } else if (art == damage->first_event + XCB_DAMAGE_NOTIFY) {
            const Uhr::time_point gemeldet = Uhr::now();
            xcb_damage_subtract(x, schaden, XCB_NONE, XCB_NONE);
            if (bemalt(x, fenster))
                bildMs = std::chrono::duration<double, std::milli>(gemeldet - start).count();
        }
    }

    std::this_thread::sleep_for(std::chrono::seconds(2));
    const long rss = statusWert(pid, "VmRSS:");
    const long hwm = statusWert(pid, "VmHWM:");
    const double cpuVorher = cpuSekunden(pid);
    std::this_thread::sleep_for(std::chrono::seconds(leerlauf));
    const double cpuLeerlauf = cpuSekunden(pid) - cpuVorher;

    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(x);
    std::printf("bild_ms=%.1f rss_kib=%ld hwm_kib=%ld leerlauf_cpu_ms=%.0f\n", bildMs, rss, hwm,
                cpuLeerlauf * 1000.0);
    return 0;
}
