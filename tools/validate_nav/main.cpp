// validate_nav CONTENT_DIR: the chapter's navigation content holds together (see nav_validate.h);
// every problem is printed as "file: object \"name\": rule: detail" and the exit code is 1.
#include <cstdio>

#include "engine/core/log.h"
#include "tools/validate_nav/nav_validate.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: validate_nav CONTENT_DIR\n");
        return 2;
    }
    engine::Log::SetEnabled(false);  // the readers' own log lines repeat what is listed below
    const auto report = navcheck::ValidateNavContent(argv[1]);
    for (const auto& p : report.problems) std::fprintf(stderr, "%s\n", p.c_str());
    if (!report.problems.empty()) {
        std::fprintf(stderr, "validate_nav: %zu problem(s)\n", report.problems.size());
        return 1;
    }
    std::printf("validate_nav: %d graph(s), %d plots, %d room kinds checked\n", report.graphs, report.plots,
                report.kinds);
    return 0;
}
