// Linked into the test programs and into the client of a test build. Under the address
// sanitizer, a module stays mapped until the process ends: the leak check at exit names a
// block's frames by their module, and a block that the GL driver or the session bus left behind
// in a module it had already closed has no name that a suppression could match. Kept mapped,
// those blocks meet the suppressions of their libraries, and only a leak of the program's own
// fails a run. Nothing else changes: a module opened again is found loaded.

#if defined(__SANITIZE_ADDRESS__)

extern "C" __attribute__((visibility("default"))) int dlclose(void*) {
    return 0;
}

#endif
