// Preloaded into a measured process (LD_PRELOAD): notes every buffer swap of its window with the
// monotonic time and, when asked, the colours of a few pixels of the frame just drawn. It lets the
// benchmarks see frames of an unchanged program from outside.
//   QV_SWAP_LOG    file to append "<ns> <frame> [RRGGBB ...]" lines to
//   QV_SWAP_PROBE  pixels to read, "x,y;x,y" in window coordinates from the top left (optional)
#include <GL/gl.h>
#include <GL/glx.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>

namespace
{
constexpr int MAX_PROBES = 8;

FILE *log_file;
int probe_count = -1;
int probe_x[MAX_PROBES], probe_y[MAX_PROBES];
long frame_number;

void set_up()
{
    if (probe_count >= 0)
        return;
    probe_count = 0;
    const char *path = getenv("QV_SWAP_LOG");
    if (path)
        log_file = fopen(path, "a");
    const char *probes = getenv("QV_SWAP_PROBE");
    while (probes && *probes && probe_count < MAX_PROBES) {
        int x, y, used = 0;
        if (sscanf(probes, "%d,%d%n", &x, &y, &used) != 2)
            break;
        probe_x[probe_count] = x;
        probe_y[probe_count] = y;
        ++probe_count;
        probes += used;
        if (*probes == ';')
            ++probes;
    }
}

void note_frame(int height)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (!log_file)
        return;
    fprintf(log_file, "%lld %ld", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
            ++frame_number);
    for (int i = 0; i < probe_count; ++i) {
        unsigned char rgba[4] = {0, 0, 0, 0};
        glReadBuffer(GL_BACK);
        glReadPixels(probe_x[i], height - 1 - probe_y[i], 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        fprintf(log_file, " %02X%02X%02X", rgba[0], rgba[1], rgba[2]);
    }
    fputc('\n', log_file);
    fflush(log_file);
}

} // namespace

extern "C" void glXSwapBuffers(Display *display, GLXDrawable drawable)
{
    static void (*real)(Display *, GLXDrawable);
    if (!real)
        real = reinterpret_cast<void (*)(Display *, GLXDrawable)>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    set_up();
    unsigned int height = 0;
    if (probe_count > 0)
        glXQueryDrawable(display, drawable, GLX_HEIGHT, &height);
    note_frame(int(height));
    real(display, drawable);
}
