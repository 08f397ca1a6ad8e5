#pragma once

// The VAT rates the program takes, in percent. The firm's rate lies strictly between 0 and the
// upper bound, also for a firm that is not VAT-registered; a single document may also carry 0,
// but only together with a ground for not charging VAT (the caller checks the ground).
namespace VatRateBounds {

inline constexpr double Upper = 100.0;

// True for a rate the firm data may hold.
inline bool IsValidFirmRate(double rate) {
    return rate > 0.0 && rate < Upper;
}

// True for a rate a document may carry (0 included).
inline bool IsValidDocumentRate(double rate) {
    return rate >= 0.0 && rate < Upper;
}

} // namespace VatRateBounds
