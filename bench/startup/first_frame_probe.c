/* first_frame_probe.c — an LD_PRELOAD probe for the start-up benchmark: prints how long the
 * process took from being loaded to presenting its first frame, then lets the game run on. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <time.h>

static struct timespec s_Loaded;
static int s_Reported;

__attribute__((constructor)) static void recordLoadTime(void) {
    clock_gettime(CLOCK_MONOTONIC, &s_Loaded);
}

void SDL_GL_SwapWindow(void* window) {
    static void (*realSwap)(void*);
    if (!realSwap) realSwap = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    realSwap(window);
    if (!s_Reported) {
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        double ms = (now.tv_sec - s_Loaded.tv_sec) * 1e3 + (now.tv_nsec - s_Loaded.tv_nsec) / 1e6;
        fprintf(stderr, "first frame presented after %.1f ms\n", ms);
        s_Reported = 1;
    }
}
