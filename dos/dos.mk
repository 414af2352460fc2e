# The DOS build: every deliverable compiled again with g++ -m16 and linked into DOS images.
#   make -f dos/dos.mk        (or `make dos` at the root) builds build-dos/*.EXE and *.DRV
# Sources come from the same globs as the hosted build; only */dos/ folders and the link differ.
OUT := build-dos
CXX16 := g++
CXXFLAGS16 := -std=c++20 -m16 -march=i386 -ffreestanding -fno-pic -fno-exceptions -fno-rtti \
  -fno-asynchronous-unwind-tables -fno-stack-protector -fcf-protection=none -fno-threadsafe-statics \
  -fno-tree-loop-distribute-patterns -Os -Wall -Wextra -I.
LD16 := ld -m elf_i386 --gc-sections --no-warn-rwx-segments

SUPPORT_SOURCES := $(wildcard dos/lib/*.cpp) dos/lib/real_mode_call.S

DISPLAY_SOURCES := $(sort $(wildcard display/core/*.cpp display/vector/*.cpp display/text/*.cpp \
  display/platform/*.cpp)) $(wildcard display/platform/dos/*.cpp) display/platform/dos/module_entry.S
DISPLAY_WIDTHS := 640 800 1024 1280 1600

.PHONY: all
all: $(foreach w,$(DISPLAY_WIDTHS),$(OUT)/VESA$(w).DRV)

obj = $(patsubst %,$(OUT)/obj/$(1)/%.o,$(2))


define display_build
$(OUT)/obj/vd$(1)/%.cpp.o: %.cpp
	@mkdir -p $$(dir $$@)
	$(CXX16) $(CXXFLAGS16) -DVESADISP_WIDTH=$(1) -ffunction-sections -fdata-sections -MMD -MP -c $$< -o $$@
$(OUT)/obj/vd$(1)/%.S.o: %.S
	@mkdir -p $$(dir $$@)
	$(CXX16) -m16 -c $$< -o $$@
$(OUT)/VESA$(1).elf: $(call obj,vd$(1),$(DISPLAY_SOURCES) $(SUPPORT_SOURCES)) display/platform/dos/module.ld
	$(LD16) -T display/platform/dos/module.ld -Map $(OUT)/VESA$(1).map -o $$@ $$(filter %.o,$$^)
-include $$(patsubst %.o,%.d,$$(call obj,vd$(1),$(DISPLAY_SOURCES) $(SUPPORT_SOURCES)))
endef
$(foreach w,$(DISPLAY_WIDTHS),$(eval $(call display_build,$(w))))

$(OUT)/%.DRV: $(OUT)/%.elf
	objcopy -O binary $< $@

# One-segment DOS programs.
PROGRAM_SUPPORT := $(SUPPORT_SOURCES) dos/lib/program_start.S
$(OUT)/obj/prog/%.cpp.o: %.cpp
	@mkdir -p $(dir $@)
	$(CXX16) $(CXXFLAGS16) -ffunction-sections -fdata-sections -MMD -MP -c $< -o $@
$(OUT)/obj/prog/%.S.o: %.S
	@mkdir -p $(dir $@)
	$(CXX16) -m16 -c $< -o $@
$(OUT)/%.EXE: $(OUT)/%.elf
	objcopy -O binary $< $@

VDHOST_SOURCES := $(wildcard host/vdhost/*.cpp host/vdhost/*.S) $(PROGRAM_SUPPORT)
$(OUT)/VDHOST.elf: $(call obj,prog,$(VDHOST_SOURCES)) dos/lib/program.ld
	$(LD16) -T dos/lib/program.ld -Map $(OUT)/VDHOST.map -o $@ $(filter %.o,$^)
-include $(patsubst %.o,%.d,$(call obj,prog,$(VDHOST_SOURCES)))
all: $(OUT)/VDHOST.EXE

RUNCODE_SOURCES := dos/runcode/runcode.cpp $(PROGRAM_SUPPORT)
$(OUT)/RUNCODE.elf: $(call obj,prog,$(RUNCODE_SOURCES)) dos/lib/program.ld
	$(LD16) -T dos/lib/program.ld -Map $(OUT)/RUNCODE.map -o $@ $(filter %.o,$^)
-include $(patsubst %.o,%.d,$(call obj,prog,$(RUNCODE_SOURCES)))
all: $(OUT)/RUNCODE.EXE

# The two programs: their portable logic, the shared runtime with its DOS layer.
RUNTIME_SOURCES := $(filter-out %/hosted/%,$(wildcard tools/runtime/*.cpp)) $(wildcard tools/runtime/dos/*.cpp)
RASTUN_SOURCES := $(wildcard tools/pcl_patcher/*.cpp) $(RUNTIME_SOURCES) $(PROGRAM_SUPPORT)
LAYMERGE_SOURCES := $(wildcard tools/layer_combiner/*.cpp) $(wildcard tools/layer_combiner/dos/*.cpp) \
  $(RUNTIME_SOURCES) $(PROGRAM_SUPPORT) dos/lib/flat_real_mode.S
$(OUT)/RASTUN.elf: $(call obj,prog,$(RASTUN_SOURCES)) dos/lib/program.ld
	$(LD16) -T dos/lib/program.ld -Map $(OUT)/RASTUN.map -o $@ $(filter %.o,$^)
$(OUT)/LAYMERGE.elf: $(call obj,prog,$(LAYMERGE_SOURCES)) dos/lib/program.ld
	$(LD16) -T dos/lib/program.ld -Map $(OUT)/LAYMERGE.map -o $@ $(filter %.o,$^)
-include $(patsubst %.o,%.d,$(call obj,prog,$(RASTUN_SOURCES) $(LAYMERGE_SOURCES)))
all: $(OUT)/RASTUN.EXE $(OUT)/LAYMERGE.EXE

# The printer module: its driver logic and its DOS form, as a flat image.
PRINTER_SOURCES := $(filter-out printer/ledger_entries.cpp,$(wildcard printer/*.cpp)) $(wildcard printer/dos/*.cpp) \
  printer/dos/module_entry.S $(SUPPORT_SOURCES)
$(OUT)/LJLEDGER.elf: $(call obj,prog,$(PRINTER_SOURCES)) printer/dos/module.ld
	$(LD16) -T printer/dos/module.ld -Map $(OUT)/LJLEDGER.map -o $@ $(filter %.o,$^)
$(OUT)/LJLEDGER.DRV: $(OUT)/LJLEDGER.elf
	objcopy -O binary $< $@
-include $(patsubst %.o,%.d,$(call obj,prog,$(PRINTER_SOURCES)))
all: $(OUT)/LJLEDGER.DRV

LJHOST_SOURCES := host/ljhost/ljhost.cpp $(PROGRAM_SUPPORT)
$(OUT)/LJHOST.elf: $(call obj,prog,$(LJHOST_SOURCES)) dos/lib/program.ld
	$(LD16) -T dos/lib/program.ld -Map $(OUT)/LJHOST.map -o $@ $(filter %.o,$^)
-include $(patsubst %.o,%.d,$(call obj,prog,$(LJHOST_SOURCES)))
all: $(OUT)/LJHOST.EXE
