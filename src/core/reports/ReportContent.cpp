/*
 * Supplies the small texts that reports share: the machine's local date, that date in print form,
 * and the road length.
 */
#include "core/reports/ReportContent.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "core/common/NumberText.h"

namespace vialtrix {

ReportClock SystemReportClock() {
    return [] {
        const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        std::tm local{};
        localtime_r(&now, &local);
        // tm counts years from 1900 and months from 0, hence both additions.
        return ReportDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    };
}

std::string ReportDateText(const ReportDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.day % 100, date.month % 100, date.year % 10000);
    return text;
}

std::string RoadLengthText(long double firstProgressiva, long double lastProgressiva) {
    // Stations are in metres: 0 to 1234 gives 1.234.
    return FormatRealField((lastProgressiva - firstProgressiva) / 1000, 10, 0, 3) + " km";
}

}  // namespace vialtrix
