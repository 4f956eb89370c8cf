// validate_looks CONTENT_DIR: the survivors' looks content check; exit 1 naming every problem.
#include <cstdio>

#include "tools/validate_looks/looks_validate.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: validate_looks CONTENT_DIR\n");
        // Exit code 2 marks a wrong call, so a script can tell it from 1, which means problems
        // were listed.
        return 2;
    }
    const auto r = lookscheck::ValidateLooksContent(argv[1]);
    for (const auto& p : r.problems) std::fprintf(stderr, "%s\n", p.c_str());
    // The counts are printed only for an empty problem list.
    if (r.problems.empty())
        std::printf("validate_looks: %d outfits, %d clips, %d events: valid\n", r.outfits, r.clips, r.events);
    return r.problems.empty() ? 0 : 1;
}
