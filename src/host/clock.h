/*
 * Hands out today's date through an interface, so that code needing a date can run on the system's
 * or on a chosen one.
 */
#ifndef KINSPAN_HOST_CLOCK_H_
#define KINSPAN_HOST_CLOCK_H_

namespace kinspan {

struct CalendarDate {
  int month = 1;
  int day = 1;
  int year = 1990;
  bool operator==(const CalendarDate&) const = default;
};

class Clock {
 public:
  Clock() = default;
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;
  virtual ~Clock() = default;
  virtual CalendarDate Today() = 0;
};

// Today's local date from the system clock.
class SystemClock : public Clock {
 public:
  CalendarDate Today() override;
};

// Answers the date it was built with on each call, so results that depend on the date can be
// repeated.
class FixedClock : public Clock {
 public:
  explicit FixedClock(CalendarDate date) : date_(date) {}
  CalendarDate Today() override { return date_; }

 private:
  CalendarDate date_;
};

}  // namespace kinspan

#endif  // KINSPAN_HOST_CLOCK_H_
