/*
 * Makes one kernel HID device through /dev/uhid and exchanges whole uhid_event structures with it
 * over a single descriptor. The constructor opens the descriptor and sends the create request,
 * ReadEvent turns kernel events into UhidEvent values, SendInputReport feeds reports in, and
 * Destroy takes the device away. fd_ is the only state that changes: once it is -1, reading,
 * sending and destroying return at once.
 */
#include "kernel/uhid_device.h"

#include <fcntl.h>
#include <linux/uhid.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace korvane::kernel {
namespace {

constexpr std::uint16_t kBusUsb = 0x03;

bool WriteEvent(int fd, const uhid_event& event) {
  const ssize_t written = ::write(fd, &event, sizeof event);
  // A short write counts as a failure just like an error, since a request means something only as
  // a whole.
  return written == static_cast<ssize_t>(sizeof event);
}

// Into a zeroed field of `size` bytes of the packed request, a terminator left.
void CopyText(void* field, std::size_t size, const std::string& text) {
  // At most size - 1 bytes are copied, so longer text is cut and the last zero byte stays as
  // terminator: a 64-byte field keeps 63 characters.
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

}  // namespace

UhidDevice::UhidDevice(const UhidDeviceSpec& spec) : spec_(spec) {
  // Non-blocking, so that callers can call ReadEvent until nothing is left without stalling their
  // loop.
  fd_ = ::open("/dev/uhid", O_RDWR | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "cannot open /dev/uhid");
  uhid_event event{};
  event.type = UHID_CREATE2;
  CopyText(event.u.create2.name, sizeof event.u.create2.name, spec.name);
  CopyText(event.u.create2.phys, sizeof event.u.create2.phys, spec.phys);
  CopyText(event.u.create2.uniq, sizeof event.u.create2.uniq, spec.uniq);
  if (spec.reportDescriptor.size() > sizeof event.u.create2.rd_data)
    throw std::system_error(EINVAL, std::generic_category(), "report descriptor too long");
  std::memcpy(event.u.create2.rd_data, spec.reportDescriptor.data(), spec.reportDescriptor.size());
  event.u.create2.rd_size = static_cast<std::uint16_t>(spec.reportDescriptor.size());
  event.u.create2.bus = kBusUsb;
  event.u.create2.vendor = spec.vendorId;
  event.u.create2.product = spec.productId;
  if (!WriteEvent(fd_, event)) {
    // Saved first, because close may overwrite errno. The destructor does not run when a
    // constructor throws, so the descriptor is closed here.
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    throw std::system_error(error, std::generic_category(), "cannot create the uhid device " + spec.name);
  }
}

UhidDevice::~UhidDevice() {
  Destroy();
}

void UhidDevice::Destroy() {
  if (fd_ < 0) return;
  uhid_event event{};
  event.type = UHID_DESTROY;
  WriteEvent(fd_, event);
  ::close(fd_);
  fd_ = -1;
}

std::optional<UhidEvent> UhidDevice::ReadEvent() {
  if (fd_ < 0) return std::nullopt;
  uhid_event event{};
  // An empty queue and a failed read look the same to the caller: no event.
  if (::read(fd_, &event, sizeof event) <= 0) return std::nullopt;
  UhidEvent result;
  switch (event.type) {
    case UHID_START:
      result.kind = UhidEvent::Kind::Started;
      break;
    case UHID_STOP:
      result.kind = UhidEvent::Kind::Stopped;
      break;
    case UHID_OUTPUT: {
      result.kind = UhidEvent::Kind::OutputReport;
      // The size the event states is capped at the data array, so the copy stays inside the event.
      const std::size_t size = std::min<std::size_t>(event.u.output.size, sizeof event.u.output.data);
      result.report.assign(event.u.output.data, event.u.output.data + size);
      break;
    }
    case UHID_GET_REPORT: {
      result.kind = UhidEvent::Kind::GetReport;
      uhid_event reply{};
      reply.type = UHID_GET_REPORT_REPLY;
      // The id ties the reply to its request. Whoever asked is kept waiting until an answer comes,
      // so the refusal is sent at once, before the caller sees the event.
      reply.u.get_report_reply.id = event.u.get_report.id;
      reply.u.get_report_reply.err = EIO;
      WriteEvent(fd_, reply);
      break;
    }
    case UHID_SET_REPORT: {
      result.kind = UhidEvent::Kind::SetReport;
      uhid_event reply{};
      reply.type = UHID_SET_REPORT_REPLY;
      reply.u.set_report_reply.id = event.u.set_report.id;
      reply.u.set_report_reply.err = EIO;
      WriteEvent(fd_, reply);
      break;
    }
    default:
      // Other events, such as a hidraw node being opened or closed, are returned as Other and not
      // as nothing, which would end a caller's reading loop early.
      break;
  }
  return result;
}

bool UhidDevice::SendInputReport(std::span<const std::uint8_t> report) {
  if (fd_ < 0) return false;
  uhid_event event{};
  event.type = UHID_INPUT2;
  // A report that does not fit is refused whole, not cut short.
  if (report.size() > sizeof event.u.input2.data) return false;
  std::copy(report.begin(), report.end(), event.u.input2.data);
  event.u.input2.size = static_cast<std::uint16_t>(report.size());
  return WriteEvent(fd_, event);
}

}  // namespace korvane::kernel
