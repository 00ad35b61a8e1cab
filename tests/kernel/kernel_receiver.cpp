/*
 * Puts a simulated receiver behind kernel HID devices, all driven by one event loop. The
 * constructor opens each simulated receiver, makes a vendor and a mouse uhid device for it and
 * watches both descriptors. Output reports drained by VendorEvents go to the simulated firmware,
 * and input reports of the simulation come back through HidInputReport to the vendor device.
 * Simulation callbacks name a receiver by path and loop callbacks by index; receivers_ keeps its
 * size after construction, so an index outlives the removal. A null vendor pointer marks a
 * receiver as gone.
 */
#include "kernel/kernel_receiver.h"

#include <cstdio>

#include "kernel/receiver_descriptors.h"
#include "platform/file_io.h"

namespace korvane::kernel {
namespace {

constexpr std::uintmax_t kMaxUeventBytes = 4096;

std::string HexLine(std::span<const std::uint8_t> bytes) {
  std::string line;
  char hex[4];
  for (const std::uint8_t b : bytes) {
    std::snprintf(hex, sizeof hex, "%02x", b);
    if (!line.empty()) line += ' ';
    line += hex;
  }
  return line;
}

std::string Uniq(const std::string& tag, std::size_t i) {
  return tag + "-" + std::to_string(i);
}
// As a USB receiver's HID interfaces are numbered.
std::string Phys(const std::string& tag, std::size_t i, int interface) {
  // Receiver 1 of tag "korvane" gets "korvane-test/korvane-1/input0" for its mouse and
  // ".../input1" for its vendor interface.
  return "korvane-test/" + Uniq(tag, i) + "/input" + std::to_string(interface);
}

}  // namespace

std::optional<std::string> FindHidrawNode(const std::string& uniq, const std::string& phys) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/sys/class/hidraw", ec)) {
    const auto uevent = ReadFileBytes(entry.path() / "device" / "uevent", kMaxUeventBytes);
    if (!uevent) continue;
    const std::string text(uevent->begin(), uevent->end());
    // The newlines on both sides make the whole value match: looking for "korvane-1" must not find
    // "korvane-10".
    if (text.find("\nHID_UNIQ=" + uniq + "\n") == std::string::npos ||
        text.find("\nHID_PHYS=" + phys + "\n") == std::string::npos)
      continue;
    const std::string node = "/dev/" + entry.path().filename().string();
    // The sysfs entry can exist before the device node does, so such a match counts as not found
    // yet and the caller may ask again.
    if (std::filesystem::exists(node, ec)) return node;
  }
  return std::nullopt;
}

KernelReceiver::KernelReceiver(EventLoop& loop, const ReceiverIds& ids, const SimulationOptions& options,
                               std::string tag, std::optional<std::filesystem::path> log)
    : loop_(loop), simulation_(loop, ids, options) {
  if (log) log_.emplace(*log, std::ios::app);
  simulation_.SetListener(this);
  const std::vector<HidDeviceInfo> present = simulation_.Enumerate();
  receivers_.resize(present.size());
  for (std::size_t i = 0; i < present.size(); ++i) {
    Receiver& r = receivers_[i];
    r.simulatedPath = present[i].path;
    r.firmware = simulation_.Open(r.simulatedPath);
    const auto vendorId = static_cast<std::uint16_t>(ids.vendorId);
    const auto productId = static_cast<std::uint16_t>(ids.productId);
    r.mouse = std::make_unique<UhidDevice>(UhidDeviceSpec{
        "KORVANE receiver mouse", Uniq(tag, i), Phys(tag, i, 0), vendorId, productId, BootMouseDescriptor()});
    r.vendor = std::make_unique<UhidDevice>(UhidDeviceSpec{"KORVANE receiver", Uniq(tag, i), Phys(tag, i, 1),
                                                           vendorId, productId,
                                                           VendorInterfaceDescriptor(present[i])});
    // The callbacks hold the index, not the devices, because the receiver may be removed while its
    // own events are being handled.
    r.vendorWatch = loop_.WatchReadable(r.vendor->Fd(), [this, i] { VendorEvents(i); });
    r.mouseWatch = loop_.WatchReadable(r.mouse->Fd(), [this, i] { MouseEvents(i); });
  }
}

KernelReceiver::~KernelReceiver() {
  for (std::size_t i = 0; i < receivers_.size(); ++i) Remove(i);
  // simulation_ is destroyed after receivers_, so it must not keep a listener whose receivers are
  // already gone.
  simulation_.SetListener(nullptr);
}

std::optional<KernelReceiver::Node> KernelReceiver::Nodes(std::size_t i) const {
  const Receiver& r = receivers_.at(i);
  if (!r.vendor || !r.mouse) return std::nullopt;
  const auto vendor = FindHidrawNode(r.vendor->Spec().uniq, r.vendor->Spec().phys);
  const auto mouse = FindHidrawNode(r.mouse->Spec().uniq, r.mouse->Spec().phys);
  if (!vendor || !mouse) return std::nullopt;
  return Node{*vendor, *mouse};
}

void KernelReceiver::Remove(std::size_t i) {
  Receiver& r = receivers_.at(i);
  if (!r.vendor) return;
  // The watches end first, since destroying a device closes the descriptor they refer to. The
  // firmware object stays: its WriteOutputReport may be the caller that led here.
  loop_.Unwatch(r.vendorWatch);
  loop_.Unwatch(r.mouseWatch);
  r.vendor.reset();
  r.mouse.reset();
}

bool KernelReceiver::AnyPresent() const {
  for (const Receiver& r : receivers_) {
    if (r.vendor) return true;
  }
  return false;
}

std::optional<std::size_t> KernelReceiver::ReceiverOf(const std::string& simulatedPath) const {
  for (std::size_t i = 0; i < receivers_.size(); ++i) {
    if (receivers_[i].simulatedPath == simulatedPath) return i;
  }
  return std::nullopt;
}

void KernelReceiver::VendorEvents(std::size_t i) {
  // Each event handled may remove the receiver (the firmware's unplug): look it up every time.
  while (receivers_[i].vendor) {
    const std::optional<UhidEvent> event = receivers_[i].vendor->ReadEvent();
    if (!event) return;
    if (event->kind != UhidEvent::Kind::OutputReport) continue;
    // Logged before the firmware sees it, so a report that triggers the unplug is in the file too;
    // endl flushes, so readers of the log need not wait for the exit.
    if (log_) *log_ << HexLine(event->report) << std::endl;
    receivers_[i].firmware->WriteOutputReport(event->report);
  }
}

void KernelReceiver::MouseEvents(std::size_t i) {
  // The mouse's events have no use here, but left unread they would keep the descriptor readable
  // and wake the loop again and again.
  while (receivers_[i].mouse && receivers_[i].mouse->ReadEvent()) {
  }
}

void KernelReceiver::HidDeviceRemoved(const std::string& path) {
  const auto i = ReceiverOf(path);
  if (!i) return;
  // Removed before the callback runs, so AnyPresent already leaves this receiver out. A direct
  // call of Remove does not reach the callback.
  Remove(*i);
  if (removed_) removed_(*i);
}

void KernelReceiver::HidInputReport(const std::string& path, std::uint8_t reportId,
                                    std::span<const std::uint8_t> data) {
  const auto i = ReceiverOf(path);
  if (!i || !receivers_[*i].vendor) return;
  std::vector<std::uint8_t> report{reportId};
  report.insert(report.end(), data.begin(), data.end());
  receivers_[*i].vendor->SendInputReport(report);
}

}  // namespace korvane::kernel
