#include "OwnStack.h"

#include <pthread.h>

#include <exception>
#include <string>
#include <system_error>

namespace ChemistryHelper {
namespace {

struct Job {
  std::function<void()> const& work;
  std::exception_ptr failure;
};

void* RunJob(void* data) {
  Job& job = *static_cast<Job*>(data);
  try {
    job.work();
  } catch (...) {
    job.failure = std::current_exception();
  }
  return nullptr;
}

}  // namespace

void RunOnOwnStack(std::size_t stackBytes, std::function<void()> const& work) {
  Job job{work, nullptr};
  pthread_attr_t attributes;
  int error = pthread_attr_init(&attributes);
  if (error == 0) {
    error = pthread_attr_setstacksize(&attributes, stackBytes);
    pthread_t thread;
    if (error == 0) error = pthread_create(&thread, &attributes, RunJob, &job);
    pthread_attr_destroy(&attributes);
    if (error == 0) pthread_join(thread, nullptr);
  }
  if (error != 0) {
    throw std::system_error(error, std::generic_category(),
                            "No thread with a stack of " + std::to_string(stackBytes >> 20) + " MiB to read on");
  }
  if (job.failure) std::rethrow_exception(job.failure);
}

}  // namespace ChemistryHelper
