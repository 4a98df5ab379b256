// A fresh scratch folder holding a copy of the checkout's committed pictures,
// sounds and phase files, as the game finds them beside itself; the game runs
// in it and writes its list files and logs there, never into the checkout.
// Only the standard library is used, so that it works on every system.
#pragma once

#include <filesystem>

class CheckoutResources {
 public:
  // Copies from checkout/resource and changes into the scratch folder.
  explicit CheckoutResources(const std::filesystem::path& checkout);
  // Changes back and removes the folder with everything in it.
  ~CheckoutResources();
  CheckoutResources(const CheckoutResources&) = delete;
  CheckoutResources& operator=(const CheckoutResources&) = delete;

  // The checkout: LDZ_SOURCE_DIR as the test programs get it.
  static std::filesystem::path Checkout();

 private:
  std::filesystem::path previous;
  std::filesystem::path root;
};
