# The DOS build: every deliverable compiled again with g++ -m16 and linked into DOS images.
#   make -f dos/dos.mk        (or `make dos` at the root) builds build-dos/*.EXE and *.DRV
# Sources come from the same globs as the hosted build; only */dos/ folders and the link differ.
# Arguments travel in registers and the stack keeps 4-byte alignment: everything here is built
# with these flags (there is no other library to agree with), and the display module, which must
# fit one 64 KB segment with its stack, comes out about 7% smaller. The assembly interfaces
# declare their conventions themselves.
OUT := build-dos
CXX16 := g++
CXXFLAGS16 := -std=c++20 -m16 -march=i386 -ffreestanding -fno-pic -fno-exceptions -fno-rtti \
  -fno-asynchronous-unwind-tables -fno-stack-protector -fcf-protection=none -fno-threadsafe-statics \
  -fno-tree-loop-distribute-patterns -Os -mregparm=3 -mpreferred-stack-boundary=2 -Wall -Wextra -I.
LD16 := ld -m elf_i386 --gc-sections --no-warn-rwx-segments

SUPPORT_SOURCES := $(wildcard dos/lib/*.cpp) dos/lib/real_mode_call.S

DISPLAY_SOURCES := $(sort $(wildcard display/core/*.cpp display/vector/*.cpp display/text/*.cpp \
  display/module/*.cpp display/platform/*.cpp)) $(wildcard display/module/dos/*.cpp display/platform/dos/*.cpp) \
  display/platform/dos/module_entry.S
DISPLAY_WIDTHS := 640 800 1024 1280 1600

.PHONY: all
all: $(foreach w,$(DISPLAY_WIDTHS),$(OUT)/VESA$(w).DRV)

obj = $(patsubst %,$(OUT)/obj/$(1)/%.o,$(2))

define display_build
$(OUT)/obj/vd$(1)/%.cpp.o: %.cpp
	@mkdir -p $$(dir $$@)
	$(CXX16) $(CXXFLAGS16) -Idisplay/platform/dos -DVESADISP_WIDTH=$(1) -ffunction-sections -fdata-sections -MMD -MP -c $$< -o $$@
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

# program NAME, SOURCES: NAME.EXE from the sources and the start-up code.
define program
$(OUT)/$(1).elf: $$(call obj,prog,$(2) $(PROGRAM_SUPPORT)) dos/lib/program.ld
	$(LD16) -T dos/lib/program.ld -Map $(OUT)/$(1).map -o $$@ $$(filter %.o,$$^)
-include $$(patsubst %.o,%.d,$$(call obj,prog,$(2) $(PROGRAM_SUPPORT)))
all: $(OUT)/$(1).EXE
endef

# The two programs: their portable logic, the shared runtime with its DOS layer.
RUNTIME_SOURCES := $(filter-out %/hosted/%,$(wildcard tools/runtime/*.cpp)) $(wildcard tools/runtime/dos/*.cpp)
$(eval $(call program,RASTUN,$(wildcard tools/pcl_patcher/*.cpp) $(RUNTIME_SOURCES)))
$(eval $(call program,LAYMERGE,$(wildcard tools/layer_combiner/*.cpp tools/layer_combiner/dos/*.cpp) \
  $(RUNTIME_SOURCES)))

# The stand-in hosts, and the exit-code wrapper the emulator runs programs through.
$(eval $(call program,VDHOST,$(wildcard host/dos/vdhost/*.cpp host/dos/vdhost/*.S)))
$(eval $(call program,LJHOST,host/dos/ljhost/ljhost.cpp))
$(eval $(call program,RUNCODE,dos/runcode/runcode.cpp))

# The printer module: its driver logic and its DOS form, as a flat image.
PRINTER_SOURCES := $(wildcard printer/*.cpp) $(wildcard printer/dos/*.cpp) \
  printer/dos/module_entry.S $(SUPPORT_SOURCES)
$(OUT)/LJLEDGER.elf: $(call obj,prog,$(PRINTER_SOURCES)) printer/dos/module.ld
	$(LD16) -T printer/dos/module.ld -Map $(OUT)/LJLEDGER.map -o $@ $(filter %.o,$^)
$(OUT)/LJLEDGER.DRV: $(OUT)/LJLEDGER.elf
	objcopy -O binary $< $@
-include $(patsubst %.o,%.d,$(call obj,prog,$(PRINTER_SOURCES)))
all: $(OUT)/LJLEDGER.DRV
